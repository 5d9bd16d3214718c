#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace mirelo::core {

// Placeholder values in the order they are applied.
using TextParams = QList<std::pair<QString, QVariant>>;

// The main catalogue: texts by key in one language, falling back to English, then to the key.
class CopyText {
  public:
    explicit CopyText(QString languageCode);

    QString t(const QString& key, const TextParams& params = {}) const;
    const QString& languageCode() const { return languageCode_; }

    static bool hasLanguage(const QString& languageCode);

  private:
    QString languageCode_;
};

}  // namespace mirelo::core
