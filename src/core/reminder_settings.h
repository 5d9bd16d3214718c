#pragma once

#include <QByteArray>
#include <array>
#include <optional>

namespace mirelo::core {

// The person's choices about reminders, kept in a small file of their own beside the state
// document. Everything is off until the person turns it on.
struct ReminderSettings {
    // How long before a task its reminder comes, in minutes; the only values offered.
    static constexpr std::array<int, 4> kLeadChoices{0, 5, 10, 15};

    bool enabled = false;
    int minutesBefore = 0;
    bool keepRunningInBackground = false;
    bool startWithComputer = false;

    // None when the bytes are not a settings object of the right types and values.
    static std::optional<ReminderSettings> fromJsonBytes(const QByteArray& bytes);
    QByteArray toJsonBytes() const;

    bool operator==(const ReminderSettings&) const = default;
};

}  // namespace mirelo::core
