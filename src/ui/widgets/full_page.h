#pragma once

#include <QWidget>

#include "ui/widgets/icon_button.h"
#include "ui/widgets/kit_scope.h"

namespace mirelo::core {
class LanguageTexts;
}  // namespace mirelo::core

namespace mirelo::ui {

class ElidedLabel;

// A page that fills the window above the home shell: a title bar with a back control and the
// page's title, then the page's body. Back, Escape and Alt+Left ask to leave it.
class FullPage : public QWidget {
    Q_OBJECT

  public:
    FullPage(const KitScope& scope, QWidget* body, const QString& title, QWidget* parent = nullptr);

    // The full page `widget` is shown in; none when it is on no full page.
    static FullPage* of(QWidget* widget);

    void setTitle(const QString& title);
    QString title() const;
    QWidget* body() const { return body_; }
    QToolButton* backButton() const { return back_; }

  signals:
    void backRequested();

  private:
    void refresh();

    const core::LanguageTexts& texts_;
    IconButton* back_;
    ElidedLabel* title_;
    QWidget* body_;
};

}  // namespace mirelo::ui
