#pragma once

#include <QByteArray>
#include <QString>
#include <stdexcept>

namespace mirelo::core {

// Why a file was not taken as a backup; nothing is changed by any of them.
class BackupRefused : public std::runtime_error {
  public:
    enum class Reason { NotABackup, Damaged, TooNew };

    BackupRefused(Reason reason, const std::string& why)
        : std::runtime_error(why), reason_(reason) {}
    Reason reason() const { return reason_; }
    // The catalogue key of the person's message.
    QString messageKey() const;

  private:
    Reason reason_;
};

// One file holding the state document and the reminder settings, with the app's version and the
// moment it was made; never the clinic token (it is not in either).
struct StateBackup {
    static constexpr const char* kFormat = "mirelo-backup";
    static constexpr int kFormatVersion = 1;

    QString documentText;  // the state document, exactly as the app saves it
    QByteArray reminders;  // the reminder settings file's JSON; empty when there were none
    QString appVersion;
    QString createdAt;  // local timestamp

    QByteArray toBytes() const;
    // Throws BackupRefused for a file that is not a backup, is damaged, or comes from a newer
    // version of the format.
    static StateBackup fromBytes(const QByteArray& bytes);
};

}  // namespace mirelo::core
