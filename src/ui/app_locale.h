#pragma once

#include <QLocale>
#include <QString>

namespace mirelo::ui {

// The locale the app runs in for a stored language code: English, Spanish or French for their
// codes, Portuguese of Portugal for anything else.
QLocale appLocaleFor(const QString& languageCode);

// A text of the welcome catalogue in the locale's language, else Portuguese, else the key.
QString welcomeText(const QLocale& locale, const QString& key);

}  // namespace mirelo::ui
