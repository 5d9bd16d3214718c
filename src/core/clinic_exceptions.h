#pragma once

#include <QString>
#include <stdexcept>

namespace mirelo::core {

// The clinic server answered outside 2xx (the HTTP status), or with a body that is not a JSON
// object where one is required (status 0).
class WordPressApiException : public std::runtime_error {
  public:
    explicit WordPressApiException(int statusCode);
    int statusCode() const { return statusCode_; }

  private:
    int statusCode_;
};

// Refused linking input; `messageKey` is the catalogue key of the text to show.
class ClinicValidationException : public std::runtime_error {
  public:
    explicit ClinicValidationException(QString messageKey);
    const QString& messageKey() const { return messageKey_; }

  private:
    QString messageKey_;
};

class ClinicConsentRequiredException : public std::runtime_error {
  public:
    ClinicConsentRequiredException();
};

class ClinicLinkFailedException : public std::runtime_error {
  public:
    ClinicLinkFailedException();
};

class ClinicTokenMissingException : public std::runtime_error {
  public:
    ClinicTokenMissingException();
};

// True for a rejected token: 401 or 403 from the clinic server.
bool isRejectedTokenError(const std::exception& error);

}  // namespace mirelo::core
