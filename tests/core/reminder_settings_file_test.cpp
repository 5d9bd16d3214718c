/*
 * Checks how reminder choices are written to disk and read back, with a temporary folder as the
 * data folder. Loading yields the settings and the path of a kept copy: a missing file gives
 * defaults and no copy, while an unusable one gives defaults and is moved aside. The tests fill
 * the file through save or with raw bytes through store, then compare what load returns and what
 * is left on disk.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/reminder_settings_file.h"

namespace mirelo::core {
namespace {

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ReminderSettingsFileTest : public ::testing::Test {
  protected:
    QTemporaryDir root;
    QString dataDir() const { return root.filePath(QStringLiteral("mirelo")); }
    // Declared after root because its initialiser calls dataDir(), which reads root; members are
    // built in declaration order.
    ReminderSettingsFile file{dataDir()};

    void store(const QByteArray& bytes) {
        // QFile can create the file but not its folder, and dataDir() does not exist until
        // something makes it.
        QDir().mkpath(dataDir());
        QFile out(file.filePath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

TEST_F(ReminderSettingsFileTest, MissingFileMeansEverythingOff) {
    const ReminderSettingsFile::Loaded loaded = file.load();
    EXPECT_EQ(loaded.settings, ReminderSettings{});
    EXPECT_FALSE(loaded.settings.enabled);
    EXPECT_TRUE(loaded.keptCopy.isEmpty());
    EXPECT_FALSE(QDir(dataDir()).exists());
}

TEST_F(ReminderSettingsFileTest, SavedChoicesComeBackBesideTheStateDocument) {
    const ReminderSettings chosen{.enabled = true,
                                  .minutesBefore = 10,
                                  .keepRunningInBackground = true,
                                  .startWithComputer = false};
    file.save(chosen);
    EXPECT_EQ(file.filePath(), QDir(dataDir()).filePath(QStringLiteral("reminders.json")));
    // A second object does the reading, so the values must have come from disk.
    EXPECT_EQ(ReminderSettingsFile(dataDir()).load().settings, chosen);
    EXPECT_EQ(
        QFile::permissions(file.filePath()) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
        QFileDevice::Permissions());
}

// Damaged or edited by hand into something else: off, and the file set aside unchanged.
TEST_F(ReminderSettingsFileTest, DamagedFileMeansOffAndIsKeptAsACopy) {
    // Covers broken syntax, a wrong top-level type, a wrong value type, and minute values that are
    // valid numbers but refused (7 and 5.5).
    const QByteArray damaged[] = {
        "{\"enabled\": tru",
        "[true]",
        "{\"enabled\": \"yes\"}",
        "{\"enabled\": true, \"minutesBefore\": 7}",
        "{\"enabled\": true, \"minutesBefore\": 5.5}",
        "\xff\xfe",
        "",
    };
    for (const QByteArray& bytes : damaged) {
        store(bytes);
        const ReminderSettingsFile::Loaded loaded = file.load();
        EXPECT_EQ(loaded.settings, ReminderSettings{}) << bytes.constData();
        ASSERT_FALSE(loaded.keptCopy.isEmpty()) << bytes.constData();
        EXPECT_EQ(contentsOf(loaded.keptCopy), bytes);
        EXPECT_FALSE(QFile::exists(file.filePath()));
        // Clears the way for the next round, which must produce its own copy.
        QFile::remove(loaded.keptCopy);
    }
}

TEST_F(ReminderSettingsFileTest, MissingKeysKeepTheirDefaults) {
    store("{\"enabled\": true}");
    const ReminderSettings settings = file.load().settings;
    EXPECT_TRUE(settings.enabled);
    EXPECT_EQ(settings.minutesBefore, 0);
    EXPECT_FALSE(settings.keepRunningInBackground);
}

TEST_F(ReminderSettingsFileTest, NoDataFolderKeepsNothing) {
    const ReminderSettingsFile memoryOnly{QString()};
    // Saving without a folder must not throw, and leaves nothing for load to find.
    memoryOnly.save(ReminderSettings{.enabled = true});
    EXPECT_FALSE(memoryOnly.load().settings.enabled);
}

}  // namespace
}  // namespace mirelo::core
