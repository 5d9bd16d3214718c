#pragma once

#include <QString>
#include <QStringList>

namespace mirelo::host {

// What the program's arguments ask for. Only the host's own options are read here; every
// argument, the host's included, goes on to the app in its order.
struct HostCommandLine {
    enum class Action { Run, ShowHelp, ShowVersion, Refuse };

    Action action = Action::Run;
    QString problem;  // why the arguments are refused, one line
    QStringList appArguments;

    static HostCommandLine parse(const QStringList& arguments);
};

// The text of --help; `defaultDataDir` is where the data goes without --data-dir.
QString helpText(const QString& defaultDataDir);
// The text of --version.
QString versionText();

}  // namespace mirelo::host
