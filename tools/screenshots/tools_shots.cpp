#include "tools_shots.h"

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <functional>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/session_preferences_store.h"
#include "print/pdf_print_entry.h"
#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/app/app_root.h"
#include "ui/home/mirelo_home.h"
#include "ui/print_share/desktop_print_share_service.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_tools_card.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/page_stack.h"

namespace {

using namespace mirelo;

constexpr int kSettingsTab = 4;

using shot_setup::FixedClock;
using shot_setup::settle;
using shot_setup::Size;

// The retention-size document after a hard moment: a feeling chosen, an SOS alert, and the
// highest support level.
QString afterAnSosAlert(const QString& document) {
    // The alert is put at 09:41, less than an hour before the 10:30 of the fixed clock.
    QJsonObject object = QJsonDocument::fromJson(document.toUtf8()).object();
    object.insert(QStringLiteral("selectedFeelingId"), QStringLiteral("overwhelmed"));
    object.insert(QStringLiteral("lastSosAt"), QStringLiteral("2025-03-04T09:41:27.512"));
    // toObject() returns a copy, so the changed profile has to be put back into the document
    // below.
    QJsonObject profile = object.value(QStringLiteral("personalDetails")).toObject();
    profile.insert(QStringLiteral("supportLevel"), QStringLiteral("severe"));
    object.insert(QStringLiteral("personalDetails"), profile);
    return QString::fromUtf8(QJsonDocument(object).toJson());
}

// Selects the Settings tab, presses the button of its tools card and returns the page now on top
// of the stack. The result is null when the tab is not a SettingsPage or there is no page stack.
// The page belongs to the app, not to the caller.
ui::FullPage* openTools(ui::AppRoot& root, ui::MireloHome& home) {
    home.selectTab(kSettingsTab);
    settle();
    auto* settings = qobject_cast<ui::SettingsPage*>(home.tabScreen(kSettingsTab));
    if (settings == nullptr) {
        return nullptr;
    }
    settings->toolsCard()->button()->click();
    settle();
    ui::PageStack* pages = ui::PageStack::of(&root);
    return pages != nullptr ? pages->top() : nullptr;
}

void shoot(const SaveShot& save, const QString& document, const QString& kind,
           const QString& language, Size size) {
    shot_setup::SampleApp app(document, size);
    ui::AppRoot& root = app.root();
    auto* home = qobject_cast<ui::MireloHome*>(root.currentScreen());
    if (home == nullptr) {
        return;
    }
    const QString suffix = QStringLiteral("%1-%2-%3").arg(kind, language).arg(size.width);
    ui::FullPage* tools = openTools(root, *home);
    if (tools == nullptr) {
        return;
    }
    save(root, QStringLiteral("tools-") + suffix);
    shot_setup::saveWhole(root, qobject_cast<QScrollArea*>(tools->body()), size, save,
                          QStringLiteral("tools-") + suffix);
    // Going back uncovers the Settings tab that openTools() selected, so the next picture shows
    // Settings over the same document. `tools` is not used after this click, as the page may be
    // gone.
    tools->backButton()->click();
    settle();
    save(root, QStringLiteral("settings-") + suffix);
}

// A one-page PDF, enough for the print dialog to offer its pages.
QByteArray onePagePdf() {
    // The buffer is declared before the writer that writes into it, so it outlives it.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawText(QPoint(200, 200), QStringLiteral("Mirelo"));
    // Ending the painter completes the PDF in the buffer. Read any earlier, the bytes would be an
    // unfinished document.
    painter.end();
    return buffer.data();
}

// Returns null when the app did not reach its home, or when the tools page did not open.
ui::FullPage* openToolsOf(shot_setup::SampleApp& app) {
    auto* home = qobject_cast<ui::MireloHome*>(app.root().currentScreen());
    return home != nullptr ? openTools(app.root(), *home) : nullptr;
}

// The two questions of the desktop service, over the tools page.
void shootQuestions(const SaveShot& save, const QString& language, Size size) {
    shot_setup::SampleApp app(sample_documents::freshStart(language), size);
    ui::FullPage* tools = openToolsOf(app);
    if (tools == nullptr) {
        return;
    }
    // Both operations only report a result, so nothing is opened or printed from here.
    ui::DesktopPrintShareService service({
        .documentsFolder = QString(),
        .openFile = [](const QUrl&) { return true; },
        .print = [](QWidget*, const QByteArray&, const QString&, const QString&,
                    print::PrintReport&) { return 1; },
    });
    // The bytes are just a PDF's first and last lines, with no page. That is enough here, as the
    // questions are rejected before the document is used.
    const ui::PdfHandOff document{.context = tools,
                                  .localeCode = language,
                                  .pdf = QByteArrayLiteral("%PDF-1.7\n%%EOF\n"),
                                  .fileName = QStringLiteral("mirelo-resumo-2025-03-04.pdf")};
    const QString suffix = QStringLiteral("%1-%2").arg(language).arg(size.width);
    const std::pair<const char*,
                    QCoro::Task<bool> (ui::DesktopPrintShareService::*)(ui::PdfHandOff)>
        questions[] = {{"save-or-print", &ui::DesktopPrintShareService::printPdf},
                       {"share", &ui::DesktopPrintShareService::sharePdf}};
    // The operations run one after the other: saveOpenDialog() rejects the first question before
    // the second is asked, so each picture finds only its own dialog.
    for (const auto& [name, operation] : questions) {
        core::startDetached((service.*operation)(document), "question");
        settle();
        shot_setup::saveOpenDialog(save,
                                   QStringLiteral("tools-%1-").arg(QLatin1String(name)) + suffix);
    }
}

// Qt's own save and print dialogs as the export opens them, in the app's theme.
void shootSystemDialogs(const SaveShot& save, const QString& language, Size size) {
    shot_setup::SampleApp app(sample_documents::freshStart(language), size);
    ui::FullPage* tools = openToolsOf(app);
    if (tools == nullptr) {
        return;
    }
    // A made-up documents folder gives the save dialog the same contents on every machine. It is
    // removed at the end of the function.
    QTemporaryDir documents;
    for (const char* name : {"mirelo-resumo-2025-02-25.pdf", "mirelo-resumo-2025-03-01.pdf",
                             "Consulta de março - notas para a equipa.pdf"}) {
        // The names hold accented letters, so they are read as UTF-8.
        QFile file(documents.filePath(QString::fromUtf8(name)));
        file.open(QIODevice::WriteOnly);
        file.write(QByteArrayLiteral("%PDF-1.7\n%%EOF\n"));
    }
    QDir(documents.path()).mkdir(QStringLiteral("Relatórios da escola"));
    // The real desktop operations are kept and only the folder is replaced, so the save dialog
    // does not list the files of the person running the tool.
    ui::DesktopPrintShareService::Desktop desktop = ui::DesktopPrintShareService::systemDesktop();
    desktop.documentsFolder = documents.path();
    ui::DesktopPrintShareService service(desktop);
    const ui::PdfHandOff document{.context = tools,
                                  .localeCode = language,
                                  .pdf = onePagePdf(),
                                  .fileName = QStringLiteral("mirelo-resumo-2025-03-04.pdf")};
    const QString suffix = QStringLiteral("%1-%2").arg(language).arg(size.width);
    // Presses one button of the open question and saves the system dialog that follows. The dialog
    // may hold click() in its own event loop, so the timer is set before the click and fires
    // inside that loop. Rejecting the dialog ends the loop and lets click() return.
    const auto press = [&save](const char* buttonName, const QString& shot,
                               const std::function<QDialog*()>& systemDialog) {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* question = qobject_cast<ui::AppDialog*>(top);
            if (question == nullptr || !question->isVisible()) {
                continue;
            }
            // The print dialog runs its own loop: it is taken once it shows.
            QTimer::singleShot(400, [&save, shot, systemDialog] {
                settle();
                if (QDialog* dialog = systemDialog()) {
                    save(*dialog, shot);
                    dialog->reject();
                }
            });
            if (auto* button = question->findChild<QPushButton*>(QLatin1String(buttonName))) {
                button->click();
            }
            // Covers a dialog that does not hold click(): 800 ms is longer than the timer's 400,
            // so the picture is taken before press() returns. The timer uses `save` by reference
            // and has its own copies of the rest.
            QTest::qWait(800);
            settle();
        }
    };
    // Returns a search, not a dialog: it runs when the timer fires, since the dialog does not
    // exist yet when press() is called. inherits() compares Qt class names and also accepts
    // subclasses.
    const auto visible = [](const char* className) -> std::function<QDialog*()> {
        return [className]() -> QDialog* {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* dialog = qobject_cast<QDialog*>(top);
                if (dialog != nullptr && dialog->isVisible() && dialog->inherits(className)) {
                    return dialog;
                }
            }
            return nullptr;
        };
    };
    // The service asks its question anew for each call, so the same document is handed over twice:
    // once to press the save button and once to press the print button.
    core::startDetached(service.printPdf(document), "save dialog");
    settle();
    press("saveFileButton", QStringLiteral("tools-save-dialog-") + suffix, visible("QFileDialog"));
    core::startDetached(service.printPdf(document), "print dialog");
    settle();
    press("printButton", QStringLiteral("tools-print-dialog-") + suffix, visible("QPrintDialog"));
}

}  // namespace

// Two dialogs in four languages, at the widest size only.
void renderSystemDialogShots(const SaveShot& save) {
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        shootSystemDialogs(save, language, shot_setup::kSizes[0]);
    }
}

void renderToolsShots(const SaveShot& save) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(FixedClock().nowMicros() / 1000);
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        // Both documents are shown at two sizes with three pictures each: the tools page, its
        // whole length and Settings after going back. The two questions at two sizes add four
        // more, which makes 16 for a language.
        const std::pair<QString, QString> documents[] = {
            {QStringLiteral("empty"), sample_documents::emptyDay(language)},
            {QStringLiteral("full"),
             afterAnSosAlert(sample_documents::retentionSize(language, now))},
        };
        for (const auto& [kind, document] : documents) {
            for (const Size& size : shot_setup::kSizes) {
                shoot(save, document, kind, language, size);
            }
        }
        // The questions do not depend on the day's records, so they are taken once for each size
        // and not once for each document.
        for (const Size& size : shot_setup::kSizes) {
            shootQuestions(save, language, size);
        }
    }
}
