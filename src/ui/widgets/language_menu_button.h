#pragma once

#include <QList>
#include <QToolButton>

class QMenu;

namespace mirelo::ui {

class AppAssets;

struct LanguageEntry {
    QString code;
    QString label;
};

// The globe button that opens the list of languages; choosing one emits its code.
class LanguageMenuButton : public QToolButton {
    Q_OBJECT

  public:
    LanguageMenuButton(const AppAssets& assets, QWidget* parent = nullptr);

    // `markedCode` empty: no entry marked.
    void setEntries(const QList<LanguageEntry>& entries, const QString& markedCode = {});
    void setTooltipText(const QString& text);
    QMenu* languageMenu() const { return menu_; }

  signals:
    void languageChosen(const QString& code);

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QMenu* menu_;
};

}  // namespace mirelo::ui
