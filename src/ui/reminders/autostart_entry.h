#pragma once

#include <QString>
#include <QStringList>

namespace mirelo::ui {

// Starting with the computer: the desktop's autostart entry on Linux
// ($XDG_CONFIG_HOME/autostart), the user's Run entry on Windows.
class AutostartEntry {
  public:
    // `program` and `arguments` are what the entry starts; `iconName`, when given, the icon the
    // desktop shows for it (an installed program's icon theme name).
    AutostartEntry(QString program, QStringList arguments, QString iconName = {});

    bool isOn() const;
    // Whether the entry is on and starts `program` with `arguments` as this object would write it.
    bool isCurrent() const;
    // Throws std::runtime_error when the entry cannot be written or removed.
    void setOn(bool on) const;

    // Where the Linux entry lives.
    static QString desktopEntryPath();
    // The Exec line of a desktop entry that runs `program` with `arguments`, each quoted.
    static QString desktopExecLine(const QString& program, const QStringList& arguments);

  private:
    QString entryText() const;

    QString program_;
    QStringList arguments_;
    QString iconName_;
};

}  // namespace mirelo::ui
