#pragma once

#include <QByteArray>
#include <QString>

namespace mirelo::clinic {

// The text of an answer body, read in the charset its content type names. Without a charset a
// JSON answer is UTF-8 and anything else Latin-1. A charset that cannot be decoded, or bytes that
// are not valid in it, raise ClinicAnswerDecodingException.
QString decodeAnswerText(const QByteArray& body, const QByteArray& contentType);

}  // namespace mirelo::clinic
