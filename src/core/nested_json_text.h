#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>

#include "core/json_support.h"

namespace mirelo::core {

// JSON text written as the inside of a JSON string (without its quotes): what the serialised
// text would become when put into a string value and serialised again, produced in one pass.
// The bytes are exactly nlohmann's compact dump of the value, escaped as its dump of a string.
class NestedJsonText {
  public:
    QByteArray& bytes() { return bytes_; }
    const QByteArray& bytes() const { return bytes_; }

    // Structure as it stands in JSON text (`{`, `":`, `,`); quotes and backslashes are escaped.
    void appendSyntax(std::string_view syntax);
    // A JSON string value, quotes included.
    void appendText(const QString& text);
    void appendUtf8Text(std::string_view utf8);
    void appendValue(const Json& value);
    // Text made by another NestedJsonText, as it is.
    void appendEncoded(const QByteArray& encoded) { bytes_.append(encoded); }

    // The JSON text this holds, unescaped: what a plain store is given.
    QString decoded() const;

  private:
    void appendEscaped(std::string_view utf8);

    QByteArray bytes_;
};

}  // namespace mirelo::core
