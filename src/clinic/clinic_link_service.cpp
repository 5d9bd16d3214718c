/*
 * Checks and normalises what the patient typed, exchanges it for a token through the API service,
 * and stores that token. Later calls read it back from the store each time instead of keeping a
 * copy here, so a changed or removed token takes effect on the next call. The methods are
 * coroutines: their exceptions reach the caller when it awaits the task.
 */
#include "clinic/clinic_link_service.h"

#include <QRegularExpression>

#include "core/clinic_exceptions.h"
#include "core/token_store.h"

namespace mirelo::clinic {
namespace {

constexpr qsizetype kShortestLinkCode = 3;

}  // namespace

ClinicLinkService::ClinicLinkService(std::unique_ptr<WordPressApiService> api,
                                     core::TokenStore& tokenStorage)
    : api_(std::move(api)), tokenStorage_(tokenStorage) {}

bool ClinicLinkService::_isValidEmail(const QString& text) {
    // \s covers Unicode white space such as the no-break space; \z is the very end of the text.
    static const QRegularExpression pattern(QStringLiteral(R"(^[^\s@]+@[^\s@]+\.[^\s@]+\z)"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern.match(text).hasMatch();
}

// The strings are taken by value so that they live in the coroutine's frame across its
// suspensions.
QCoro::Task<core::ClinicLinkResult> ClinicLinkService::linkPatient(bool consent, QString email,
                                                                   QString linkCode) {
    const QString normalizedEmail = email.trimmed().toLower();
    const QString trimmedCode = linkCode.trimmed();
    if (!_isValidEmail(normalizedEmail)) {
        throw core::ClinicValidationException(QStringLiteral("clinicInvalidEmail"));
    }
    // Counted after trimming, so ` ab ` has two characters and is refused, while `abc` passes.
    if (trimmedCode.size() < kShortestLinkCode) {
        throw core::ClinicValidationException(QStringLiteral("clinicInvalidCode"));
    }
    if (!consent) {
        throw core::ClinicConsentRequiredException();
    }
    const core::ClinicLinkResult result = co_await api_->linkPatient(normalizedEmail, trimmedCode);
    // Success without a token counts as failure, because an empty stored token would read as not
    // linked.
    if (!result.success || result.token.isEmpty()) {
        throw core::ClinicLinkFailedException();
    }
    // Awaited before returning, so the caller gets the result only once the token is stored; a
    // save that throws fails the whole call.
    co_await tokenStorage_.saveClinicToken(result.token);
    co_return result;
}

QCoro::Task<core::ClinicLinkStatus> ClinicLinkService::getCurrentLinkStatus() {
    const std::optional<QString> token = co_await tokenStorage_.readClinicToken();
    if (!token || token->isEmpty()) {
        co_return core::ClinicLinkStatus::notLinked();
    }
    co_return co_await api_->me(*token);
}

// Treats an empty token like a missing one and throws, which stops the send methods before they
// make a request.
QCoro::Task<QString> ClinicLinkService::_requireToken() {
    const std::optional<QString> token = co_await tokenStorage_.readClinicToken();
    if (!token || token->isEmpty()) {
        throw core::ClinicTokenMissingException();
    }
    co_return *token;
}

QCoro::Task<> ClinicLinkService::sendEvent(QString clientEventId, QString eventType,
                                           core::Json eventData) {
    const QString token = co_await _requireToken();
    co_await api_->sendEvent(clientEventId, eventType, std::move(eventData), token);
}

QCoro::Task<> ClinicLinkService::sendRoutine(QString routineTitle, core::Json routineData,
                                             bool isActive) {
    const QString token = co_await _requireToken();
    co_await api_->sendRoutine(routineTitle, std::move(routineData), isActive, token);
}

QCoro::Task<> ClinicLinkService::sendCheckIn(core::Json payload) {
    const QString token = co_await _requireToken();
    co_await api_->sendCheckIn(std::move(payload), token);
}

}  // namespace mirelo::clinic
