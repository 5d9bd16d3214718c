/*
 * Builds the messages of the clinic's transport errors and hands them to std::runtime_error as
 * UTF-8. The network error passes its text on unchanged, while the other two set theirs into a
 * fixed sentence.
 */
#include "clinic/clinic_transport_exceptions.h"

namespace mirelo::clinic {

ClinicNetworkException::ClinicNetworkException(const QString& message, bool timedOut)
    : std::runtime_error(message.toStdString()), timedOut_(timedOut) {}

ClinicAnswerDecodingException::ClinicAnswerDecodingException(const QString& charset)
    : std::runtime_error(QStringLiteral("The clinic server's answer cannot be read as \"%1\"")
                             .arg(charset)
                             .toStdString()) {}

SecureStorageException::SecureStorageException(const QString& message)
    : std::runtime_error(QStringLiteral("Secure storage failed: %1").arg(message).toStdString()) {}

}  // namespace mirelo::clinic
