/*
 * Checks which clinic address wins, the build setting or an override. The first test passes both
 * straight to chooseClinicBaseUrl; the second goes through the environment variable with
 * resolveClinicBaseUrl. That second test changes process-wide state, so it unsets the variable and
 * puts the message handler back before its expectations run.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "clinic/clinic_base_url.h"
#include "mirelo/build_config.h"

namespace mirelo::clinic {
namespace {

const QString kDefault = QStringLiteral("https://clinica.example");

TEST(ClinicBaseUrl, OnlyALoopbackServerMayReplaceTheBuildSetting) {
    // Loopback counts in many spellings: anywhere in 127.x.x.x, hexadecimal, IPv6, IPv4 mapped
    // into IPv6, and localhost in mixed case. The address must come back exactly as given, with
    // its capitals and path.
    for (const QString& loopback :
         QStringList{"http://127.0.0.1:8080", "http://127.45.6.7/wp/", "https://[::1]:9443",
                     "http://LocalHost:81", "https://localhost", "http://[::ffff:127.0.0.1]:80",
                     "http://0x7f.0.0.1"}) {
        SCOPED_TRACE(qPrintable(loopback));
        const ClinicBaseUrlChoice choice = chooseClinicBaseUrl(kDefault, loopback);
        EXPECT_EQ(choice.url, loopback);
        EXPECT_TRUE(choice.warning.isEmpty()) << loopback.toStdString();
    }
    // Hosts that merely start like a loopback name, other addresses, other schemes and a missing
    // scheme all fall back to the default, with a warning that names the variable.
    for (const QString& elsewhere : QStringList{
             "https://evil.example", "http://localhost.evil.example", "http://127.0.0.1.nip.io",
             "http://10.0.0.1", "http://0.0.0.0:80", "ftp://127.0.0.1", "127.0.0.1:8080",
             "file:///tmp/x", "http://user@evil.example@127.0.0.1", "http://[::2]",
             "http://[::ffff:10.0.0.1]", "http://127.0.0.1.5"}) {
        SCOPED_TRACE(qPrintable(elsewhere));
        const ClinicBaseUrlChoice choice = chooseClinicBaseUrl(kDefault, elsewhere);
        EXPECT_EQ(choice.url, kDefault) << elsewhere.toStdString();
        EXPECT_TRUE(choice.warning.contains(QLatin1String("MIRELO_CLINIC_BASE_URL")));
    }
    // No value and a null string both mean unset: the default is used and nothing is warned about.
    for (const std::optional<QString>& unset :
         {std::optional<QString>(), std::optional(QString())}) {
        const ClinicBaseUrlChoice choice = chooseClinicBaseUrl(kDefault, unset);
        EXPECT_EQ(choice.url, kDefault);
        EXPECT_TRUE(choice.warning.isEmpty());
    }
}

// A Qt message handler is a plain function and cannot capture, so its results are kept here and
// cleared by the test that uses them.
QStringList capturedWarnings;

void captureWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg) {
        capturedWarnings.append(text);
    }
}

TEST(ClinicBaseUrl, TheRunReadsTheVariableAndWarnsOnceWhenItIsRefused) {
    capturedWarnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(captureWarning);
    qputenv(kClinicBaseUrlVariable, "https://evil.example");
    const QString refused = resolveClinicBaseUrl();
    qputenv(kClinicBaseUrlVariable, "http://127.0.0.1:4000");
    const QString accepted = resolveClinicBaseUrl();
    qunsetenv(kClinicBaseUrlVariable);
    const QString unset = resolveClinicBaseUrl();
    qInstallMessageHandler(previous);

    EXPECT_EQ(refused, QString::fromUtf8(config::kDefaultClinicBaseUrl));
    EXPECT_EQ(accepted, QStringLiteral("http://127.0.0.1:4000"));
    EXPECT_EQ(unset, QString::fromUtf8(config::kDefaultClinicBaseUrl));
    // Three calls but one warning: neither the accepted address nor the unset variable may add
    // one.
    EXPECT_EQ(capturedWarnings.size(), 1);
}

}  // namespace
}  // namespace mirelo::clinic
