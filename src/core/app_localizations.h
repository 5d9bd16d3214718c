#pragma once

#include <QList>
#include <QLocale>
#include <QString>

namespace mirelo::core {

// The welcome catalogue for one locale: the locale's language, then Portuguese, then the key.
class AppLocalizations {
  public:
    explicit AppLocalizations(const QLocale& locale);

    QString text(const QString& key) const;
    const QLocale& locale() const { return locale_; }

    // "en", "es" and "fr" name their language; any other stored code means Portuguese (Portugal).
    static QLocale localeForCode(const QString& code);
    static QList<QLocale> supportedLocales();
    // Matched on the language alone, so Brazilian Portuguese is served by the Portuguese table.
    static bool isSupported(const QLocale& locale);

  private:
    QLocale locale_;
};

}  // namespace mirelo::core
