/*
 * Subscribes to one prompt's Completed signal on construction and unsubscribes on destruction. The
 * slot keeps the first outcome and then emits completed(), which wakes a coroutine waiting in
 * ended(). Because the outcome is stored, ended() also answers when the signal arrived before
 * anyone waited.
 */
#include "clinic/secret_service_prompt.h"

#include <qcoro/qcorosignal.h>

namespace mirelo::clinic {
namespace {

const QString kServiceName = QStringLiteral("org.freedesktop.secrets");
const QString kPromptInterface = QStringLiteral("org.freedesktop.Secret.Prompt");
const QString kCompleted = QStringLiteral("Completed");
// Written without const and &, the normalised form under which Qt records the slot's signature.
const char* const kCompletedSlot = SLOT(_onCompleted(bool, QDBusVariant));

}  // namespace

SecretServicePrompt::SecretServicePrompt(QDBusConnection bus, QDBusObjectPath path)
    : bus_(std::move(bus)), path_(std::move(path)) {
    listening_ = bus_.connect(kServiceName, path_.path(), kPromptInterface, kCompleted, this,
                              kCompletedSlot);
}

SecretServicePrompt::~SecretServicePrompt() {
    if (listening_) {
        bus_.disconnect(kServiceName, path_.path(), kPromptInterface, kCompleted, this,
                        kCompletedSlot);
    }
}

QCoro::Task<std::optional<SecretServicePrompt::Outcome>> SecretServicePrompt::ended(
    std::chrono::milliseconds limit) {
    // A completed() emitted earlier would not come again, so waiting for it now would use up the
    // whole limit.
    if (!outcome_) {
        co_await qCoro(this, &SecretServicePrompt::completed, limit);
    }
    co_return outcome_;
}

void SecretServicePrompt::_onCompleted(bool dismissed, const QDBusVariant& result) {
    if (outcome_) {
        return;
    }
    // Stored before the emit, because the waiter reads outcome_ once it resumes.
    outcome_ = Outcome{.dismissed = dismissed, .result = result};
    emit completed();
}

}  // namespace mirelo::clinic
