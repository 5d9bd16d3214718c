/*
 * Checks the card that shows the app version and the data folder, and the button that opens that
 * folder. Each test builds the card over a scope with a folder of its own choosing, then reads the
 * rows or presses the button. A handler for file URLs takes the place of the desktop, so what the
 * card tried to open can be compared, and a failure is read from the snack text.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "mirelo/build_config.h"
#include "settings_page_fixture.h"
#include "ui/settings/settings_about_card.h"

namespace mirelo::test {
namespace {

// Stands in for the desktop's file manager: records what it was asked to open.
class FolderOpener : public QObject {
    Q_OBJECT

  public:
    // The handler is registered for the whole process, so the destructor has to remove it;
    // otherwise a later file URL would be sent to a destroyed object.
    FolderOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FolderOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

  public slots:
    void open(const QUrl& url) { opened.append(url); }
};

class SettingsAboutCardTest : public SettingsPageTest {
  protected:
    ui::SettingsAboutCard& card(const QString& dataFolder) {
        // The folder is set on a copy, so the scope the fixture hands out elsewhere is not
        // changed.
        ui::AppScope withFolder = scope();
        withFolder.dataFolder = dataFolder;
        return show(new ui::SettingsAboutCard(withFolder));
    }
};

TEST_F(SettingsAboutCardTest, ShowsTheVersionAndTheDataFolderInTheLanguage) {
    loadDocument({{"localeCode", "en"}});
    QTemporaryDir folder;
    ui::SettingsAboutCard& about = card(folder.path());
    EXPECT_EQ(rowText(about.versionRow()),
              QStringLiteral("Version | ") + QString::fromLatin1(config::kAppVersion));
    EXPECT_EQ(rowText(about.folderRow()),
              QStringLiteral("Data folder | ") + QDir::toNativeSeparators(folder.path()));
    EXPECT_EQ(about.openFolderButton()->text(), QStringLiteral("Open folder"));

    setLanguage("pt");
    EXPECT_EQ(about.versionRow()->titleLabel()->text(), QStringLiteral("Versão"));
    EXPECT_EQ(about.openFolderButton()->accessibleName(), QStringLiteral("Abrir a pasta"));
}

TEST_F(SettingsAboutCardTest, OpensTheFolderOrSaysItCouldNot) {
    loadDocument({{"localeCode", "en"}});
    FolderOpener opener;
    QTemporaryDir folder;
    ASSERT_TRUE(click(card(folder.path()).openFolderButton()));
    EXPECT_EQ(opener.opened, QList<QUrl>({QUrl::fromLocalFile(folder.path())}));
    EXPECT_EQ(snack(), QString());

    // A folder that could not be made: the data lives in memory only, nothing to open.
    const QString missing = folder.filePath(QStringLiteral("not-made"));
    ASSERT_TRUE(click(card(missing).openFolderButton()));
    // Still the one URL from the first press: the card has to find out that the folder is missing
    // before it asks the desktop.
    EXPECT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(snack(), QStringLiteral("The folder %1 could not be opened.")
                           .arg(QDir::toNativeSeparators(missing)));
}

}  // namespace
}  // namespace mirelo::test

#include "settings_about_card_test.moc"
