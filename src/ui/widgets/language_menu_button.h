#pragma once

#include <QList>

#include "ui/widgets/menu_button.h"

namespace mirelo::ui {

class AppAssets;

struct LanguageEntry {
    QString code;
    QString label;
};

// The globe button that opens the list of languages; choosing one emits its code.
class LanguageMenuButton : public MenuButton {
    Q_OBJECT

  public:
    LanguageMenuButton(const AppAssets& assets, QWidget* parent = nullptr);

    // `markedCode` empty: no entry marked.
    void setEntries(const QList<LanguageEntry>& entries, const QString& markedCode = {});
    QMenu* languageMenu() const { return entries(); }

  signals:
    void languageChosen(const QString& code);
};

}  // namespace mirelo::ui
