#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace mirelo::core {

// One catalogue file: language code -> (key -> text), read once from the built-in resources.
class TextCatalogue {
  public:
    static const TextCatalogue& mainCatalogue();
    static const TextCatalogue& welcomeCatalogue();

    explicit TextCatalogue(const QString& resourcePath);

    const QString* find(const QString& language, const QString& key) const;
    bool hasLanguage(const QString& language) const { return tables_.contains(language); }
    QStringList languages() const { return tables_.keys(); }
    QStringList keys(const QString& language) const { return tables_.value(language).keys(); }

  private:
    QHash<QString, QHash<QString, QString>> tables_;
};

// Replaces each "{name}" by its value, in the order given.
QString applyPlaceholders(QString text, const QList<std::pair<QString, QVariant>>& params);

}  // namespace mirelo::core
