/*
 * Builds the errors raised around the clinic link and picks out the ones that mean the token was
 * refused.
 */
#include "core/clinic_exceptions.h"

namespace mirelo::core {

WordPressApiException::WordPressApiException(int statusCode)
    : std::runtime_error("WordPress API error " + std::to_string(statusCode)),
      statusCode_(statusCode) {}

// The base class is initialised first, so the key is read for what() before it is moved into the
// member.
ClinicValidationException::ClinicValidationException(QString messageKey)
    : std::runtime_error(messageKey.toStdString()), messageKey_(std::move(messageKey)) {}

ClinicConsentRequiredException::ClinicConsentRequiredException()
    : std::runtime_error("Clinical data sharing consent is required.") {}

ClinicLinkFailedException::ClinicLinkFailedException() : std::runtime_error("") {}

ClinicTokenMissingException::ClinicTokenMissingException() : std::runtime_error("") {}

bool isRejectedTokenError(const std::exception& error) {
    // The pointer form of the cast gives null for other error types, network errors for example,
    // instead of throwing.
    const auto* api = dynamic_cast<const WordPressApiException*>(&error);
    return api != nullptr && (api->statusCode() == 401 || api->statusCode() == 403);
}

}  // namespace mirelo::core
