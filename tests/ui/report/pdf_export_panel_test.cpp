/*
 * Drives the PDF export panel through its save and share buttons, with a fake print-and-share
 * service behind it. Checked are the documents that reach the service, the message the user gets
 * and the moment the buttons work again. A press starts work that ends later, so the tests wait
 * for a recorded hand-off, for an idle panel or for both before they look at results. The
 * service's answer, and whether it holds on to a job, are set before the press because they decide
 * how the export ends.
 */
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "support/widget_actions.h"
#include "ui/tools/tools_screen_fixture.h"
#include "ui/widgets/busy_button.h"

namespace mirelo::ui {
namespace {

using test::FakePrintShare;

// Stands in for the desktop's file manager.
class OpenedUrls : public QObject {
    Q_OBJECT

  public slots:
    // Qt calls this slot by its name, "open", so the class needs Q_OBJECT and the .moc include at
    // the end.
    void open(const QUrl& url) { urls.append(url); }

  public:
    QList<QUrl> urls;
};

class PdfExportPanelTest : public test::ToolsScreenTest {
  protected:
    // Asks for both the panel's own flag and the enabled button, so a wait ends only once a new
    // press can be taken.
    bool idle() { return !panel().isBusy() && panel().saveButton()->isEnabled(); }
};

TEST_F(PdfExportPanelTest, TwoQuickPressesBuildOneReportAndBothButtonsWaitForIt) {
    // While this is set the export cannot finish, which lets the busy state be checked without a
    // race.
    service.holding = true;
    ASSERT_TRUE(test::click(panel().saveButton()));
    // These two presses land while the first export is running and must have no effect, neither
    // now nor queued for later.
    QTest::mouseClick(panel().saveButton(), Qt::LeftButton);
    QTest::mouseClick(panel().shareButton(), Qt::LeftButton);
    EXPECT_TRUE(panel().isBusy());
    EXPECT_TRUE(panel().saveButton()->isBusy());
    EXPECT_FALSE(panel().saveButton()->isEnabled());
    EXPECT_FALSE(panel().shareButton()->isEnabled());

    ASSERT_TRUE(test::waitUntil([this] { return service.printed.size() == 1; }));
    service.holding = false;
    ASSERT_TRUE(test::waitUntil([this] { return idle(); }));
    // Counted again once the panel is idle: a press that had been queued would show up here as a
    // second document.
    EXPECT_EQ(service.printed.size(), 1);
    EXPECT_TRUE(service.shared.isEmpty());
    EXPECT_TRUE(panel().shareButton()->isEnabled());
    EXPECT_EQ(snack(), tr("pdfReady"));
}

TEST_F(PdfExportPanelTest, HandsOnTheWholeReportUnderTheDatedNameInEveryLanguage) {
    for (const char* language : {"pt", "fr"}) {
        setLanguage(language);
        // The wait below asks for exactly one document and constFirst() reads the oldest, so the
        // French pass must start from an empty list.
        service.shared.clear();
        // By keyboard: the message of the first export may still float over the button.
        panel().shareButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(panel().shareButton(), Qt::Key_Space);
        ASSERT_TRUE(test::waitUntil([this] { return service.shared.size() == 1 && idle(); }));
        const PdfHandOff& document = service.shared.constFirst();
        EXPECT_EQ(document.fileName, QStringLiteral("mirelo-resumo-2025-03-04.pdf"));
        EXPECT_EQ(document.localeCode, QLatin1String(language));
        EXPECT_TRUE(document.pdf.startsWith("%PDF-")) << language;
        // The header alone would also pass for a report cut short, so the end marker is checked
        // too. It may be followed by a line break, hence trimmed().
        EXPECT_TRUE(document.pdf.trimmed().endsWith("%%EOF")) << language;
        EXPECT_EQ(document.context, &panel());
        EXPECT_EQ(snack(), tr("pdfReady"));
    }
}

TEST_F(PdfExportPanelTest, ACancelledSaveOrShareShowsNoMessage) {
    service.answer = FakePrintShare::Answer::cancelled;
    ASSERT_TRUE(test::click(panel().saveButton()));
    // Waiting for the recorded document proves that the service was asked and cancelled, and that
    // the silence is not just a press without effect.
    ASSERT_TRUE(test::waitUntil([this] { return service.printed.size() == 1 && idle(); }));
    ASSERT_TRUE(test::click(panel().shareButton()));
    ASSERT_TRUE(test::waitUntil([this] { return service.shared.size() == 1 && idle(); }));
    EXPECT_EQ(snack(), QString());
}

TEST_F(PdfExportPanelTest, AFailureShowsOurOwnMessageAndTheButtonsComeBack) {
    // An existing but empty folder: a report that looks for its fonts here finds none.
    QTemporaryDir noFonts;
    struct Case {
        const char* name;
        bool fontsMissing;
        bool withService;
        FakePrintShare::Answer answer;
        const char* messageKey;
        // Documents expected to reach the service: 0 when the export stops before the hand-off, 1
        // when the service itself reports the problem.
        int handedTo;
    };
    const Case cases[] = {
        {"report not built", true, true, FakePrintShare::Answer::handedOn, "pdfFailed", 0},
        {"service failed", false, true, FakePrintShare::Answer::failed, "pdfHandOffFailed", 1},
        {"no service", false, false, FakePrintShare::Answer::handedOn, "pdfServiceMissing", 0},
        {"folder not writable", false, true, FakePrintShare::Answer::refused, "pdfSaveNoPermission",
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old screen goes before the fonts and the service change. With tools_ null, the next
        // panel() call works on a new screen that starts with this row's settings.
        delete tools_;
        tools_ = nullptr;
        if (c.fontsMissing) {
            fonts = ReportFontFolder::at(noFonts.path());
        } else {
            fonts = ReportFontFolder();
        }
        withService = c.withService;
        service.answer = c.answer;
        service.printed.clear();
        ASSERT_TRUE(test::click(panel().saveButton()));
        ASSERT_TRUE(test::waitUntil([this] { return idle(); }));
        EXPECT_EQ(service.printed.size(), c.handedTo);
        EXPECT_EQ(snack(), tr(c.messageKey));
        // A raw error text could carry the path of the temporary folder; the user should get only
        // our own wording.
        EXPECT_FALSE(snack().contains(QLatin1String("tmp")));
    }
}

TEST_F(PdfExportPanelTest, ASaveSaysWhereTheFileWent) {
    setLanguage("en");
    service.answer = FakePrintShare::Answer::saved;
    service.savedPath =
        QDir::root().filePath(QStringLiteral("reports/mirelo-resumo-2025-03-04.pdf"));
    ASSERT_TRUE(test::click(panel().saveButton()));
    ASSERT_TRUE(test::waitUntil([this] { return service.printed.size() == 1 && idle(); }));
    // The path appears with the platform's separators, on Linux "PDF summary saved in
    // /reports/mirelo-resumo-2025-03-04.pdf."
    EXPECT_EQ(snack(), QStringLiteral("PDF summary saved in %1.")
                           .arg(QDir::toNativeSeparators(service.savedPath)));

    // The message offers to open the folder the file went to, with the desktop's file manager.
    ASSERT_TRUE(test::waitUntil([this] { return snacks->pending().isEmpty(); }));
    QPushButton* open = snacks->actionButton();
    ASSERT_TRUE(open != nullptr && open->isVisible());
    EXPECT_EQ(open->text(), QStringLiteral("Open folder"));
    OpenedUrls opened;
    // Sends file URLs to the recorder instead of starting a file manager. The registration counts
    // for the whole process, not just for this test.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened, "open");
    ASSERT_TRUE(test::click(open));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(opened.urls,
              QList<QUrl>{QUrl::fromLocalFile(QDir::root().filePath(QStringLiteral("reports")))});
    // Using the action also takes the message away.
    EXPECT_EQ(snacks->currentText(), QString());
}

TEST_F(PdfExportPanelTest, APanelThatLeftTheScreenIsLeftAlone) {
    service.holding = true;
    ASSERT_TRUE(test::click(panel().saveButton()));
    ASSERT_TRUE(test::waitUntil([this] { return service.printed.size() == 1; }));
    // The panel dies between the hand-off and its answer, so the answer comes back to a panel that
    // no longer exists.
    delete tools_;
    tools_ = nullptr;
    service.holding = false;
    test::settle();
    // No event marks the absence of a message, so a late answer simply gets a little time to
    // arrive.
    QTest::qWait(50);
    EXPECT_EQ(snack(), QString());
}

#ifdef Q_OS_LINUX
// Printing brings its libraries along when a person prints, not before.
TEST_F(PdfExportPanelTest, ExportingLoadsNeitherQtPdfNorPrintSupport) {
    ASSERT_TRUE(test::click(panel().shareButton()));
    ASSERT_TRUE(test::waitUntil([this] { return service.shared.size() == 1 && idle(); }));
    // Linux lists here each file mapped into the process, so a loaded shared library shows up by
    // name, whoever loaded it.
    QFile maps(QStringLiteral("/proc/self/maps"));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray loaded = maps.readAll();
    EXPECT_FALSE(loaded.contains("libQt6Pdf"));
    EXPECT_FALSE(loaded.contains("libQt6PrintSupport"));
}
#endif

}  // namespace
}  // namespace mirelo::ui

#include "pdf_export_panel_test.moc"
