#pragma once

#include <QString>

#include "core/reminder_settings.h"

namespace mirelo::core {

// `<data dir>/reminders.json`. A file that cannot be read as settings counts as all off; it is
// set aside as a copy first, so the next save does not replace what it held unseen.
class ReminderSettingsFile {
  public:
    static constexpr const char* kFileName = "reminders.json";

    struct Loaded {
        ReminderSettings settings;
        // Where a damaged file was set aside; empty when there was none.
        QString keptCopy;
    };

    // An empty folder keeps the settings for this run only.
    explicit ReminderSettingsFile(QString dataDir);

    // Never throws: a missing, unreadable or damaged file gives the defaults.
    Loaded load() const;
    // Throws std::runtime_error when the file cannot be written.
    void save(const ReminderSettings& settings) const;

    QString filePath() const;

  private:
    QString keepDamagedCopy() const;

    QString dataDir_;
};

}  // namespace mirelo::core
