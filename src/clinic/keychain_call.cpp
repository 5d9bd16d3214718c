#include "clinic/keychain_call.h"

#include <qcoro/qcorosignal.h>

namespace mirelo::clinic {

KeychainCall::KeychainCall(QKeychain::Job* job, std::chrono::milliseconds limit) {
    job->setAutoDelete(true);
    connect(job, &QKeychain::Job::finished, this, [this](QKeychain::Job* finished) {
        KeychainOutcome result{.error = finished->error(), .errorString = finished->errorString()};
        if (const auto* read = qobject_cast<QKeychain::ReadPasswordJob*>(finished)) {
            result.text = read->textData();
        }
        _settle(result);
    });
    limit_.setSingleShot(true);
    connect(&limit_, &QTimer::timeout, this, [this] { _settle(std::nullopt); });
    limit_.start(limit);
    job->start();
}

void KeychainCall::_settle(std::optional<KeychainOutcome> outcome) {
    if (settled_) {
        return;
    }
    settled_ = true;
    limit_.stop();
    outcome_ = std::move(outcome);
    emit settled();
}

QCoro::Task<std::optional<KeychainOutcome>> KeychainCall::outcome() {
    if (!settled_) {
        co_await qCoro(this, &KeychainCall::settled);
    }
    co_return outcome_;
}

}  // namespace mirelo::clinic
