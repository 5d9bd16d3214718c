/*
 * Checks that the clinic client refuses a TLS server whose certificate comes from an authority the
 * system does not know, and that no request reaches the server in that case. A helper has the
 * openssl tool create an authority and a server certificate in a temporary folder, and the test
 * server is started with them. The client is then expected to fail, after which a plain network
 * client that trusts the authority calls the same server and succeeds. That second half rules out
 * a broken server as the cause of the refusal.
 */
#include <gtest/gtest.h>

#include <qcoro/qcoronetworkreply.h>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>

#include "clinic/clinic_transport_exceptions.h"
#include "clinic/wordpress_api_service.h"
#include "support/clinic_test_server.h"
#include "support/failure_capture.h"
#include "support/run_task.h"

namespace mirelo::clinic {
namespace {

// A throw-away authority and a certificate it signed for 127.0.0.1, made with the openssl tool.
class TestAuthority {
  public:
    // Three openssl runs that must keep this order: the self-signed authority, the server's key
    // and signing request, then the certificate, which is signed from the files of the first two.
    TestAuthority() {
        const QString ca = path("ca"), server = path("server");
        QFile extensions(path("server.ext"));
        if (!extensions.open(QIODevice::WriteOnly)) {
            ADD_FAILURE() << "cannot write the certificate extensions";
            return;
        }
        // Names the loopback address in the certificate, so that the address matches and the
        // unknown authority is the one thing left to object to.
        extensions.write(
            "subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\n"
            "extendedKeyUsage=serverAuth\n");
        extensions.close();
        // Shared by both key-making runs. "-nodes" leaves the keys without a passphrase, so
        // openssl does not stop to ask for one.
        const QStringList ecKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                   "-nodes"};
        run(QStringList{"req", "-x509"} + ecKey +
            QStringList{"-keyout", ca + ".key", "-out", ca + ".pem", "-days", "1", "-subj",
                        "/CN=Mirelo Test Authority"});
        run(QStringList{"req"} + ecKey +
            QStringList{"-keyout", server + ".key", "-out", server + ".csr", "-subj",
                        "/CN=127.0.0.1"});
        run({"x509", "-req", "-in", server + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key",
             "-CAcreateserial", "-out", server + ".pem", "-days", "1", "-extfile",
             path("server.ext")});
    }

    QString path(const QString& name) const { return dir_.filePath(name); }

  private:
    static void run(const QStringList& arguments) {
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"), arguments);
        // A fatal assertion leaves only this function. The constructor carries on with its next
        // run, so one failure may be followed by others.
        ASSERT_TRUE(openssl.waitForFinished(30000));
        ASSERT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    }

    QTemporaryDir dir_;
};

// The parameters are taken by value because the coroutine is suspended during the request, and a
// reference to a caller's temporary might not last that long.
QCoro::Task<int> statusWithAuthorityTrusted(QUrl url, QString authorityFile) {
    QNetworkAccessManager client;
    QNetworkRequest request(url);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    // Changes a copy of the default configuration and applies it to this request alone, so the
    // client under test does not come to trust the authority.
    tls.addCaCertificates(QSslCertificate::fromPath(authorityFile));
    request.setSslConfiguration(tls);
    QNetworkReply* reply = client.get(request);
    co_await reply;
    reply->deleteLater();
    // Still valid here, as deleteLater waits for the event loop. Without an HTTP answer the
    // attribute is empty and the result is 0.
    co_return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

TEST(ClinicTls, APeerTheSystemDoesNotTrustIsRefusedBeforeAnyRequestLeaves) {
    TestAuthority authority;
    test::ClinicTestServer server(authority.path("server.pem"), authority.path("server.key"));
    WordPressApiService api(server.baseUrl());

    const auto refusedUpload = test::caught<ClinicNetworkException>(test::failureOf([&] {
        test::runTask(api.sendCheckIn(core::Json::object(), QStringLiteral("tok-secret")));
    }));
    ASSERT_TRUE(refusedUpload);
    // A refused certificate must be told apart from a server that does not answer.
    EXPECT_FALSE(refusedUpload->timedOut());
    EXPECT_TRUE(test::caught<ClinicNetworkException>(
        test::failureOf([&] { test::runTask(api.me(QStringLiteral("tok-secret"))); })));
    // Neither call got as far as sending its request, so the token did not leave the client.
    EXPECT_TRUE(server.requests().empty());

    // The same peer answers a client that does trust the authority, so the refusal above is
    // the certificate check and nothing else.
    EXPECT_EQ(test::runTask(statusWithAuthorityTrusted(
                  QUrl(server.baseUrl() + QStringLiteral("/wp-json/ov-mirelo/v1/me")),
                  authority.path("ca.pem"))),
              200);
    // The one recorded request is that of the trusting client, which also shows that the server
    // does record what reaches it.
    EXPECT_EQ(server.requests().size(), 1u);
}

}  // namespace
}  // namespace mirelo::clinic
