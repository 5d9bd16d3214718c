/*
 * Turns an answer's raw bytes into text in two steps: the content type is split into essence and
 * charset, and these choose the decoding. The strict decodings throw on bad bytes, while the
 * Latin-1 fallback cannot fail, since every byte maps to one character.
 */
#include "clinic/answer_text.h"

#include <QList>
#include <QStringDecoder>

#include "clinic/clinic_transport_exceptions.h"

namespace mirelo::clinic {
namespace {

struct MediaType {
    QByteArray essence;  // "type/subtype" in lower case
    QByteArray charset;  // empty when none is named
};

// Strips quotes only as a pair; the size check leaves a lone quote, which both starts and ends the
// value, as it is.
QByteArray unquoted(const QByteArray& value) {
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"')) {
        return value.mid(1, value.size() - 2);
    }
    return value;
}

// `Application/JSON; Charset="UTF-8"` gives essence `application/json` and charset `UTF-8`. If
// charset is named twice, the last one wins.
MediaType parseMediaType(const QByteArray& contentType) {
    const QList<QByteArray> parts = contentType.split(';');
    MediaType media{.essence = parts.value(0).trimmed().toLower()};
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray parameter = parts.at(i).trimmed();
        const qsizetype equals = parameter.indexOf('=');
        if (equals > 0 && parameter.left(equals).trimmed().toLower() == "charset") {
            media.charset = unquoted(parameter.mid(equals + 1).trimmed());
        }
    }
    return media;
}

QString decodeStrictly(const QByteArray& body, QStringConverter::Encoding encoding,
                       const QString& charsetName) {
    // Stateless makes a sequence cut off at the end of the body an error instead of input held for
    // a next call.
    QStringDecoder decoder(encoding, QStringConverter::Flag::Stateless);
    QString text = decoder.decode(body);
    // The conversion runs when decode()'s result becomes a QString, so the error flag means
    // something only after that.
    if (decoder.hasError()) {
        throw ClinicAnswerDecodingException(charsetName);
    }
    return text;
}

}  // namespace

QString decodeAnswerText(const QByteArray& body, const QByteArray& contentType) {
    const MediaType media = parseMediaType(contentType);
    if (media.charset.isEmpty()) {
        if (media.essence == "application/json") {
            return decodeStrictly(body, QStringConverter::Utf8, QStringLiteral("utf-8"));
        }
        return QString::fromLatin1(body);
    }
    const QString name = QString::fromLatin1(media.charset);
    const std::optional<QStringConverter::Encoding> encoding =
        QStringConverter::encodingForName(media.charset.constData());
    if (!encoding) {
        throw ClinicAnswerDecodingException(name);
    }
    return decodeStrictly(body, *encoding, name);
}

}  // namespace mirelo::clinic
