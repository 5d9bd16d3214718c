#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QLineEdit>
#include <QLockFile>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <cerrno>
#include <memory>
#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

#include "core/copy_text.h"
#include "core/detached_task.h"
#include "print/pdf_print_entry.h"
#include "support/widget_actions.h"
#include "ui/print_share/desktop_print_share_service.h"
#include "ui/print_share/save_failure.h"
#include "ui/screen_fixture.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {
namespace {

// Bytes a text copy would damage: a NUL, a lone CR and bytes above 127.
constexpr char kPdfBytes[] = "%PDF-1.7\n\x00\x01\r\xff\xfe binary\r\n%%EOF\n";
// The size is passed because the bytes hold a NUL, where a plain C string would end; the minus one
// drops the terminator that the literal adds.
const QByteArray kPdf(kPdfBytes, sizeof(kPdfBytes) - 1);
const QString kName = QStringLiteral("mirelo-resumo-2025-03-04.pdf");

// Shared by the running operation and the test. A cancelled operation ends with `done` alone, a
// failed one with `failed` and, for a HandOffError, its message key.
struct Outcome {
    bool done = false;
    bool handedOn = false;
    bool failed = false;
    QString failureKey;
};

// The temporary folders are declared before `service`, so they are destroyed after it and still
// exist while the service clears up.
class DesktopPrintShareServiceTest : public test::ScreenTest {
  protected:
    DesktopPrintShareServiceTest() {
        context = &show(new QWidget());
        service = std::make_unique<DesktopPrintShareService>(DesktopPrintShareService::Desktop{
            .documentsFolder = documents.path(),
            .temporaryFolder = temporary.path(),
            .openFile =
                [this](const QUrl& url) {
                    // The URL is recorded even when the answer is that nothing opened it, so
                    // `opened` counts attempts and not successes.
                    opened.append(url);
                    return viewerOpens;
                },
            .print =
                [this](QWidget* parent, const QByteArray& pdf, const QString& name,
                       const QString& suggestedFile, print::PrintReport& report) {
                    // Keeps what the service passed and fills `report`, an output parameter,
                    // whatever the outcome. A cancelled or refused print therefore leaves the same
                    // records as a printed one.
                    printedOn = parent;
                    suggestedFiles.append(suggestedFile);
                    printedBytes = pdf;
                    printedName = name;
                    report = printReport;
                    return printOutcome;
                },
        });
    }

    // Makes a fresh hand-off on each call, all with the same settings folder. That shared folder
    // is what lets one service find the folder another one saved to.
    PdfHandOff document() {
        return {.context = context,
                .localeCode = "en",
                .pdf = kPdf,
                .fileName = kName,
                .settingsFolder = settings.path(),
                .saved = [this](const QString& path) { savedPaths.append(path); }};
    }

    // Starts an operation of the service without waiting for it.
    std::shared_ptr<Outcome> start(QCoro::Task<bool> operation) {
        // Held by shared pointer, since the coroutine may still write to it after the test's own
        // copy has gone.
        auto outcome = std::make_shared<Outcome>();
        // The lambda captures nothing and takes the task and the outcome as parameters: parameters
        // are moved into the coroutine's frame, while captures would die with the temporary lambda
        // at its first suspension.
        core::startDetached(
            [](QCoro::Task<bool> running, std::shared_ptr<Outcome> into) -> QCoro::Task<> {
                try {
                    into->handedOn = co_await std::move(running);
                } catch (const HandOffError& error) {
                    into->failed = true;
                    into->failureKey = error.messageKey;
                } catch (...) {
                    // Any other exception leaves `failureKey` empty, so a test that expects a key
                    // still fails when the wrong kind of error arrives.
                    into->failed = true;
                }
                // Set last, after the result or the failure is in place, because the tests read
                // the other fields as soon as they see it.
                into->done = true;
            }(std::move(operation), outcome),
            "service under test");
        return outcome;
    }

    // Waits for the named dialog, since the operation opens it some time after start() returns. A
    // failed assertion here leaves this helper but not the test that called it.
    void press(const char* dialogName, const char* buttonName) {
        AppDialog* dialog = nullptr;
        ASSERT_TRUE(test::waitUntil([&] {
            dialog = openDialog<AppDialog>();
            // The name is checked as well, so that another AppDialog that happens to be open is
            // not taken for the expected one.
            return dialog != nullptr && dialog->objectName() == QLatin1String(dialogName);
        }));
        ASSERT_TRUE(test::click(dialog->findChild<QPushButton*>(QLatin1String(buttonName))));
    }

    // Gives null when no file dialog shows before the wait runs out, so callers assert on the
    // result before using it.
    static QFileDialog* fileDialog() {
        QFileDialog* found = nullptr;
        test::waitUntil([&found] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                // Top-level widgets include hidden ones, so a dialog that was closed but not yet
                // deleted has to be passed over.
                if (auto* dialog = qobject_cast<QFileDialog*>(top); dialog && dialog->isVisible()) {
                    found = dialog;
                }
            }
            return found != nullptr;
        });
        return found;
    }

    // A file that cannot be opened reads as empty, which differs from kPdf and so fails the
    // comparison without a separate check for existence.
    static QByteArray contentsOf(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Types a whole path into the open save dialog and accepts it.
    static void saveAs(const QString& target) {
        QFileDialog* dialog = fileDialog();
        ASSERT_NE(dialog, nullptr);
        // The name of the line edit inside Qt's own widget dialog. A native system dialog has no
        // such child, and the assertion below would stop the helper.
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        // The dialog opens with a proposed name; selecting it all makes the typed path replace it
        // instead of being added to it.
        name->selectAll();
        QTest::keyClicks(name, target);
        QTest::keyClick(name, Qt::Key_Return);
    }

    QTemporaryDir documents;
    QTemporaryDir temporary;
    QTemporaryDir settings;
    QStringList savedPaths;
    QWidget* context = nullptr;
    std::unique_ptr<DesktopPrintShareService> service;
    QList<QUrl> opened;
    bool viewerOpens = true;
    QWidget* printedOn = nullptr;
    QByteArray printedBytes;
    QString printedName;
    QStringList suggestedFiles;
    int printOutcome = print::printed;
    print::PrintReport printReport{.destination = QStringLiteral("Office")};
};

TEST_F(DesktopPrintShareServiceTest, SavingWritesTheExactBytesWhereThePersonChose) {
    const auto outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "saveFileButton");
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    // Canonical paths are compared because the temporary folder may be reached through a link,
    // which gives one folder two spellings.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(documents.path()).canonicalPath());
    ASSERT_FALSE(dialog->selectedFiles().isEmpty());
    EXPECT_TRUE(dialog->selectedFiles().first().endsWith(kName));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save the PDF summary"));

    // A folder other than the proposed one shows that the file goes where the typed path says and
    // not to the default place.
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(QStringLiteral("for the doctor.pdf"));
    // Typed as a person types a name with its folder.
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->selectAll();
    QTest::keyClicks(name, target);
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_TRUE(outcome->handedOn);
    EXPECT_FALSE(outcome->failed);
    EXPECT_EQ(contentsOf(target), kPdf);
    // The `saved` callback must run exactly once, with the typed path; saving must not open the
    // file as well.
    EXPECT_EQ(savedPaths, QStringList{target});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DesktopPrintShareServiceTest, TheSaveDialogsButtonsAreReadableInTheAppsType) {
    const auto outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "saveFileButton");
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    // Lets the pending layout finish first, as the heights read below are final only after that.
    test::settle();
    int buttons = 0;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->isVisible()) {
            ++buttons;
            EXPECT_GE(button->height(), 36) << qPrintable(button->text());
        }
    }
    // Without this count the loop would pass on a dialog with no visible button at all.
    EXPECT_GE(buttons, 2);
    // Closing the dialog lets the operation finish while the service and its folders still exist.
    dialog->reject();
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
}

TEST_F(DesktopPrintShareServiceTest, TheNextSaveOpensInTheFolderLastSavedTo) {
    QTemporaryDir elsewhere;
    auto outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "saveFileButton");
    saveAs(elsewhere.filePath(kName));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->handedOn);

    // The next save, and the first of the next run, start where the last one went.
    DesktopPrintShareService nextRun({.documentsFolder = documents.path(),
                                      .temporaryFolder = temporary.path(),
                                      .openFile = [](const QUrl&) { return true; }});
    // A braced list needs one element type, hence the casts to the base class. The first round
    // shows that the same service remembers the folder, the second that a new service reads it
    // from the settings.
    for (PrintShareService* run : {static_cast<PrintShareService*>(service.get()),
                                   static_cast<PrintShareService*>(&nextRun)}) {
        outcome = start(run->printPdf(document()));
        press("saveOrPrintDialog", "saveFileButton");
        QFileDialog* dialog = fileDialog();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
                  QDir(elsewhere.path()).canonicalPath());
        // A rejected dialog must leave the remembered folder alone, as the second round and the
        // block after the loop still count on it.
        dialog->reject();
        ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    }
    // Kept with the app's settings: nothing beside the saved file or in the documents folder.
    EXPECT_TRUE(QFileInfo::exists(settings.filePath(QStringLiteral("settings.ini"))));
    // One exact name in the list means that the save left no temporary or lock file beside the
    // PDF.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{kName});
    EXPECT_TRUE(QDir(documents.path()).isEmpty());

    // A remembered folder that has gone: the documents folder again.
    elsewhere.remove();
    outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "saveFileButton");
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(documents.path()).canonicalPath());
    dialog->reject();
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
}

TEST_F(DesktopPrintShareServiceTest, AFolderThatCannotBeWrittenSaysWhyInThePersonsLanguage) {
    struct Case {
        int systemError;
        const char* locale;
        const char* message;
    };
    // This folder exists throughout, so the ENOENT case below shows that the system's number
    // decides the message before the state of the folder is looked at.
    const QString folder = documents.path();
    for (const Case& c : {
             Case{EACCES, "en", "You do not have permission to save in this folder."},
             Case{EACCES, "pt", "Não tem permissão para guardar nesta pasta."},
             Case{EROFS, "fr", "Vous n'avez pas l'autorisation d'enregistrer dans ce dossier."},
             Case{ENOSPC, "es", "No hay espacio suficiente en este disco para guardar el archivo."},
             Case{ENOENT, "en", "This folder no longer exists. Choose another one."},
             Case{EIO, "en",
                  "The file could not be saved in this folder. Choose another folder and try "
                  "again."},
         }) {
        SCOPED_TRACE(testing::Message() << c.systemError << " " << c.locale);
        // Two steps are checked at once: the error number gives a message key, and the key gives
        // the text in that language. EACCES and EROFS both end in the permission message, while
        // EIO falls to the general one.
        EXPECT_EQ(core::CopyText(c.locale).t(saveFailureKey(c.systemError, folder)),
                  QString::fromUtf8(c.message));
    }
    // Without a number the system gave, the folder itself tells.
    EXPECT_EQ(saveFailureKey(0, documents.filePath(QStringLiteral("gone"))),
              QStringLiteral("pdfSaveNoFolder"));
    EXPECT_EQ(saveFailureKey(0, folder), QStringLiteral("pdfSaveFailed"));

#ifdef Q_OS_UNIX
    // Permission bits do not hold back the administrator, so the refusal tested below could not be
    // brought about.
    if (geteuid() == 0) {
        return;  // The administrator may write anywhere.
    }
    QTemporaryDir locked;
    // Reading and entering stay allowed, so the dialog can still show the folder; without the
    // write bit no file can be created in it.
    ASSERT_TRUE(
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const auto outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "saveFileButton");
    saveAs(locked.filePath(kName));
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_TRUE(outcome->failed);
    EXPECT_EQ(outcome->failureKey, QStringLiteral("pdfSaveNoPermission"));
    EXPECT_TRUE(savedPaths.isEmpty());
    // Deleting a folder's entries needs write permission on it, so it is given back before
    // `locked` removes itself with anything it holds.
    QFile::setPermissions(locked.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
#endif
}

TEST_F(DesktopPrintShareServiceTest, CancellingEitherDialogHandsNothingOn) {
    auto outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "cancelButton");
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    // Cancelling is an answer and not an error: the task gives false and throws nothing.
    EXPECT_FALSE(outcome->handedOn);
    EXPECT_FALSE(outcome->failed);

    outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "saveFileButton");
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->handedOn);
    EXPECT_FALSE(outcome->failed);
    EXPECT_TRUE(QDir(documents.path()).isEmpty());
    EXPECT_TRUE(printedBytes.isEmpty());
}

TEST_F(DesktopPrintShareServiceTest, PrintingTellsWhatThePrintDialogDid) {
    QTemporaryDir elsewhere;
    const QString file = elsewhere.filePath(kName);
    const print::PrintReport toPrinter{.destination = QStringLiteral("Office")};
    const print::PrintReport toFile{.destination = file, .toFile = true};
    const print::PrintReport fileRefused{
        .destination = file, .toFile = true, .systemError = EACCES};
    // One print outcome and what must follow from it. An empty `failureKey` means that no failure
    // is expected, and `saved` lists the paths the callback must receive.
    struct Case {
        const char* name;
        int printOutcome;
        print::PrintReport report;
        bool handedOn;
        QString failureKey;
        QStringList saved;
    };
    const Case cases[] = {
        {"printed", print::printed, toPrinter, true, {}, {}},
        {"cancelled", print::cancelled, toPrinter, false, {}, {}},
        {"printer refused", print::failed, toPrinter, false, QStringLiteral("pdfPrintFailed"), {}},
        {"printed to a file", print::printed, toFile, true, {}, {file}},
        {"file refused",
         print::failed,
         fileRefused,
         false,
         QStringLiteral("pdfSaveNoPermission"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printOutcome = c.printOutcome;
        printReport = c.report;
        // Cleared in each round so that a record from the case before cannot pass for this one.
        // `suggestedFiles` is left to grow, as its first entry is checked after the loop.
        printedBytes.clear();
        savedPaths.clear();
        const auto outcome = start(service->printPdf(document()));
        press("saveOrPrintDialog", "printButton");
        ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
        EXPECT_EQ(outcome->handedOn, c.handedOn);
        EXPECT_EQ(outcome->failed, !c.failureKey.isEmpty());
        EXPECT_EQ(outcome->failureKey, c.failureKey);
        // Just the print that reached a file counts as a save; a refused file reports its failure
        // and no path.
        EXPECT_EQ(savedPaths, c.saved);
        EXPECT_EQ(printedBytes, kPdf);
        EXPECT_EQ(printedName, kName);
        // The print dialog's parent is the top-level window around the context widget, not the
        // widget itself.
        EXPECT_EQ(printedOn, context->window());
    }
    // Printing to a file proposes the documents folder, then the folder printed or saved to last.
    EXPECT_EQ(suggestedFiles.constFirst(), QDir(documents.path()).filePath(kName));
    suggestedFiles.clear();
    // The answer of the last case, a refused file, is still set, so this operation fails. That
    // does not matter here: the proposed path is passed before the print is answered.
    auto outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "printButton");
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_EQ(suggestedFiles, QStringList{file});
    // And the next save starts there too.
    outcome = start(service->printPdf(document()));
    press("saveOrPrintDialog", "saveFileButton");
    QFileDialog* dialog = fileDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(elsewhere.path()).canonicalPath());
    dialog->reject();
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
}

TEST_F(DesktopPrintShareServiceTest, SharingKeepsTheFilePrivateAndCopiesItOnlyWhenAsked) {
    // Known text goes on the clipboard first, so that sharing without a copy can be seen to leave
    // it alone.
    QApplication::clipboard()->setText(QStringLiteral("what the person copied before"));
    auto outcome = start(service->sharePdf(document()));
    press("shareCopyDialog", "notNowButton");
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    // The viewer opened the file, and that alone counts as handing it on, even though the copy was
    // declined.
    EXPECT_TRUE(outcome->handedOn);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("what the person copied before"));
    ASSERT_EQ(opened.size(), 1);
    const QString first = opened.first().toLocalFile();
    EXPECT_EQ(QFileInfo(first).fileName(), kName);
    EXPECT_EQ(contentsOf(first), kPdf);
    // Kept in a variable because the check at the end of the test needs the path after the service
    // has been destroyed.
    const QString folder = service->shareFolder();
    EXPECT_TRUE(first.startsWith(folder + QLatin1Char('/')));
#ifdef Q_OS_UNIX
    const auto userOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                        QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString& path : {folder, first}) {
        // Masks are used because the folder also carries an execute bit that the file need not
        // have: reading and writing must be there for the owner, and nothing for group or others.
        EXPECT_EQ(QFileInfo(path).permissions() & userOnly, userOnly) << qPrintable(path);
        EXPECT_EQ(QFileInfo(path).permissions() & others, 0) << qPrintable(path);
    }
#endif

    // No viewer: the person can still copy the file, a second share beside the first.
    viewerOpens = false;
    outcome = start(service->sharePdf(document()));
    press("shareCopyDialog", "copyFileButton");
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_TRUE(outcome->handedOn);
    ASSERT_EQ(opened.size(), 2);
    const QString second = opened.last().toLocalFile();
    // Both shares carry the same file name, so the paths must differ by folder. The first file
    // stays whole, as a viewer may still have it open.
    EXPECT_NE(second, first);
    EXPECT_EQ(contentsOf(first), kPdf);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    // The clipboard holds the file's address and not its bytes, so a paste works just as long as
    // the shared file exists.
    EXPECT_EQ(copied->urls(), QList<QUrl>{QUrl::fromLocalFile(second)});

    // Neither opened nor copied: nothing was handed on.
    outcome = start(service->sharePdf(document()));
    press("shareCopyDialog", "notNowButton");
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    EXPECT_FALSE(outcome->handedOn);
    EXPECT_FALSE(outcome->failed);

    // Destroying the service removes its share folder with both files, which is the normal end of
    // a run.
    service.reset();
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(DesktopPrintShareServiceTest, WhenNothingCanOpenTheFileSharingSaysSoAndOffersToSaveIt) {
    viewerOpens = false;
    const auto outcome = start(service->sharePdf(document()));
    AppDialog* dialog = nullptr;
    ASSERT_TRUE(test::waitUntil([&] {
        dialog = openDialog<AppDialog>();
        return dialog != nullptr && dialog->objectName() == QLatin1String("shareCopyDialog");
    }));
    // The description is what a screen reader speaks, so the failure has to be told there, and the
    // message for success must be absent.
    EXPECT_TRUE(
        dialog->accessibleDescription().contains(QStringLiteral("the summary did not open")))
        << qPrintable(dialog->accessibleDescription());
    EXPECT_FALSE(dialog->accessibleDescription().contains(QStringLiteral("has opened")));
    // The share dialog's save button leads into the same file dialog as printPdf, so saveAs() can
    // finish it.
    ASSERT_TRUE(test::click(dialog->findChild<QPushButton*>(QStringLiteral("saveFileButton"))));
    QTemporaryDir elsewhere;
    const QString target = elsewhere.filePath(kName);
    saveAs(target);
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    // The save makes up for the viewer that did not open: the result is true although openFile
    // answered false.
    EXPECT_TRUE(outcome->handedOn);
    EXPECT_FALSE(outcome->failed);
    EXPECT_EQ(contentsOf(target), kPdf);
    EXPECT_EQ(savedPaths, QStringList{target});
}

// A folder of this process's lock with the process id swapped for one that has ended.
void leaveFolderOfAnEndedRun(const QString& folder) {
    QDir().mkpath(folder);
    QTemporaryDir scratch;
    // A real lock is taken in a scratch folder so that the file has the format QLockFile itself
    // writes; then just its first line, the process id, has to be changed.
    QLockFile live(scratch.filePath(QStringLiteral("owner.lock")));
    ASSERT_TRUE(live.tryLock(0));
    QFile liveFile(scratch.filePath(QStringLiteral("owner.lock")));
    ASSERT_TRUE(liveFile.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = liveFile.readAll().split('\n');
    QProcess ended;
    ended.start(QStringLiteral("true"));
    ASSERT_TRUE(ended.waitForStarted());
    // Read between start and finish, because QProcess gives 0 once the process is no longer
    // running.
    const qint64 endedId = ended.processId();
    // Waiting also collects the ended process, so its id no longer belongs to a running one when
    // the lock is judged.
    ASSERT_TRUE(ended.waitForFinished());
    lines[0] = QByteArray::number(endedId);
    QFile lock(QDir(folder).filePath(QStringLiteral("owner.lock")));
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.write(lines.join('\n'));
    lock.close();
    QFile report(QDir(folder).filePath(kName));
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write(kPdf);
}

TEST_F(DesktopPrintShareServiceTest, AFolderLeftByARunThatEndedAbruptlyGoesWithTheNextShare) {
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "ends a process with the POSIX true command";
#endif
    // Three folders stand side by side: one with a stale lock, one with no lock, and one whose
    // service is alive. The next share must tell them apart.
    const QString ended = temporary.filePath(QStringLiteral("mirelo-share-ended"));
    leaveFolderOfAnEndedRun(ended);
    const QString unlocked = temporary.filePath(QStringLiteral("mirelo-share-nolock"));
    QDir().mkpath(unlocked);
    // Another run, still going.
    DesktopPrintShareService other(
        {.temporaryFolder = temporary.path(), .openFile = [](const QUrl&) { return true; }});
    // Sharing is what creates the folder and its lock, so this second service has to share once
    // before it counts as running.
    auto outcome = start(other.sharePdf(document()));
    press("shareCopyDialog", "notNowButton");
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    const QString running = other.shareFolder();
    ASSERT_TRUE(QFileInfo::exists(running));

    outcome = start(service->sharePdf(document()));
    press("shareCopyDialog", "notNowButton");
    ASSERT_TRUE(test::waitUntil([&] { return outcome->done; }));
    // Only the folder whose lock names an ended process goes. Without a lock nothing proves that
    // the owner has ended, and the lock of `other` names this live process.
    EXPECT_FALSE(QFileInfo::exists(ended));
    EXPECT_TRUE(QFileInfo::exists(unlocked));
    EXPECT_TRUE(QFileInfo::exists(running));
    EXPECT_TRUE(QFileInfo::exists(service->shareFolder()));
}

}  // namespace
}  // namespace mirelo::ui
