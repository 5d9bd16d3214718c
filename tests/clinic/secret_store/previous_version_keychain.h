#pragma once

#include <qt6keychain/keychain.h>
#include <QEventLoop>
#include <QString>
#include <memory>

namespace mirelo::test {

// The secret store as earlier versions of the program asked it: through QtKeychain, whose Linux
// backend is libsecret. Lets a test hand entries from one version to the other.
class PreviousVersionKeychain {
  public:
    struct Result {
        QKeychain::Error error = QKeychain::OtherError;
        QString text;
    };

    static Result read(const QString& key) {
        auto job = std::make_unique<QKeychain::ReadPasswordJob>(kService);
        job->setKey(key);
        Result result = run(*job);
        result.text = job->textData();
        return result;
    }

    static Result write(const QString& key, const QString& text) {
        auto job = std::make_unique<QKeychain::WritePasswordJob>(kService);
        job->setKey(key);
        job->setTextData(text);
        return run(*job);
    }

    static Result remove(const QString& key) {
        auto job = std::make_unique<QKeychain::DeletePasswordJob>(kService);
        job->setKey(key);
        return run(*job);
    }

  private:
    static inline const QString kService = QStringLiteral("Mirelo");

    static Result run(QKeychain::Job& job) {
        job.setAutoDelete(false);
        QEventLoop loop;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
        job.start();
        loop.exec();
        return Result{.error = job.error()};
    }
};

}  // namespace mirelo::test
