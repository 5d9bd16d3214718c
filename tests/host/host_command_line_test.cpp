/*
 * Runs the argument parser over a table of argument lists and compares the action it picks, then
 * looks at the wording of the refusal, the help and the version. It works on plain values in
 * memory and starts no program, so it pins the parsing rules apart from what the program later
 * does with them.
 */
#include <gtest/gtest.h>

#include "host/host_command_line.h"

namespace mirelo::host {
namespace {

using Action = HostCommandLine::Action;

struct CommandLineCase {
    QStringList arguments;
    Action action;
};

TEST(HostCommandLine, PicksTheActionAndHandsEveryArgumentOn) {
    // When options compete, help beats version and also beats a --data-dir without its folder. In
    // the row with two --data-dir, the first takes "--help" as its folder and the second has
    // nothing after it, so the result is a refusal and not help.
    const CommandLineCase cases[] = {
        {{}, Action::Run},
        {{"--data-dir", "/tmp/mirelo"}, Action::Run},
        {{"--lang", "fr", "-style", "fusion", "extra"}, Action::Run},
        {{"--help"}, Action::ShowHelp},
        {{"--version"}, Action::ShowVersion},
        {{"--version", "--help"}, Action::ShowHelp},
        {{"--unknown", "--version"}, Action::ShowVersion},
        // The folder after --data-dir is taken as it stands, even when it looks like an option.
        {{"--data-dir", "--help"}, Action::Run},
        {{"--data-dir"}, Action::Refuse},
        {{"--data-dir", ""}, Action::Refuse},
        {{"--data-dir", "--help", "--data-dir"}, Action::Refuse},
        {{"--data-dir", "--help", "--help"}, Action::ShowHelp},
        {{"--help", "--data-dir"}, Action::ShowHelp},
    };
    for (const CommandLineCase& c : cases) {
        const HostCommandLine parsed = HostCommandLine::parse(c.arguments);
        EXPECT_EQ(parsed.action, c.action) << c.arguments.join(' ').toStdString();
        // The list comes back whole, even for a refusal or an unknown option.
        EXPECT_EQ(parsed.appArguments, c.arguments) << c.arguments.join(' ').toStdString();
    }
}

TEST(HostCommandLine, RefusalSaysWhatIsMissingOnOneLine) {
    const HostCommandLine parsed = HostCommandLine::parse({"--data-dir"});
    EXPECT_TRUE(parsed.problem.contains("--data-dir DIR"));
    EXPECT_FALSE(parsed.problem.contains('\n'));
}

TEST(HostCommandLine, HelpNamesEveryOptionAndTheDefaultFolder) {
    const QString help = helpText("/home/ana/.local/share/Orvane/Mirelo");
    for (const char* expected :
         {"Usage: mirelo_apk", "--data-dir DIR", "--export-pdf FILE", "--help", "--version",
          "MIRELO_DATA_DIR", "/home/ana/.local/share/Orvane/Mirelo", "preferences.json"}) {
        EXPECT_TRUE(help.contains(QLatin1String(expected))) << expected;
    }
    EXPECT_EQ(versionText(), "mirelo_apk 1.0.3+4\n");
}

}  // namespace
}  // namespace mirelo::host
