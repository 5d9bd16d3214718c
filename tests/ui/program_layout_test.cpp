#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/program_layout.h"
#include "ui/report/report_font_folder.h"

namespace mirelo::test {
namespace {

bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An installation tree as a package unpacks it, rooted anywhere.
TEST(ProgramLayout, FindsTheInstallationsPartsFromTheProgramsFolder) {
    QTemporaryDir root;
    const core::ProgramLayout layout(root.filePath(QStringLiteral("usr/bin")));
    // usr/lib/mirelo, or under the architecture's folder where the system has one.
    const QString privateFolder = layout.privateLibraryFolder();
    EXPECT_TRUE(privateFolder.startsWith(root.filePath(QStringLiteral("usr/lib/"))))
        << qPrintable(privateFolder);
    EXPECT_TRUE(privateFolder.endsWith(QStringLiteral("/mirelo"))) << qPrintable(privateFolder);
    EXPECT_EQ(layout.dataFolder(), root.filePath(QStringLiteral("usr/share/mirelo")));
    EXPECT_EQ(layout.reportFontFolder(), root.filePath(QStringLiteral("usr/share/mirelo/fonts")));

    // A build folder or a copied program has no desktop entry beside it.
    EXPECT_FALSE(layout.isInstalled());
    ASSERT_TRUE(
        writeFile(root.filePath(QStringLiteral("usr/share/applications/com.orvane.mirelo.desktop")),
                  "[Desktop Entry]\n"));
    EXPECT_TRUE(layout.isInstalled());
}

// The installed fonts are read where they lie; with one missing or empty, the bundled copies are
// written out instead, so a report never lacks its faces.
TEST(ReportFontFolder, TakesTheInstalledFontsOnlyWhenBothAreThere) {
    QFile bundled(QStringLiteral(":/assets/fonts/Roboto-Regular.ttf"));
    ASSERT_TRUE(bundled.open(QIODevice::ReadOnly));
    const QByteArray face = bundled.readAll();
    struct Case {
        const char* name;
        QByteArray regular;
        QByteArray bold;
        bool installedUsed;
    };
    const Case cases[] = {
        {"both there", face, face, true},
        {"bold missing", face, QByteArray(), false},
        {"regular empty", QByteArray(""), face, false},
    };
    for (const Case& c : cases) {
        QTemporaryDir installed;
        if (!c.regular.isNull()) {
            ASSERT_TRUE(
                writeFile(installed.filePath(QStringLiteral("Roboto-Regular.ttf")), c.regular));
        }
        if (!c.bold.isNull()) {
            ASSERT_TRUE(writeFile(installed.filePath(QStringLiteral("Roboto-Bold.ttf")), c.bold));
        }
        ui::ReportFontFolder fonts(installed.path());
        const QString path = fonts.path();
        EXPECT_EQ(path == installed.path(), c.installedUsed) << c.name;
        for (const char* name : {"Roboto-Regular.ttf", "Roboto-Bold.ttf"}) {
            EXPECT_GT(QFileInfo(QDir(path).filePath(QString::fromLatin1(name))).size(), 0)
                << c.name << " " << name;
        }
    }
}

}  // namespace
}  // namespace mirelo::test
