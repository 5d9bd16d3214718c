#pragma once

#include <QDialogButtonBox>

#include "ui/widgets/app_button.h"
#include "ui/widgets/modal_overlay.h"

class QLabel;
class QVBoxLayout;

namespace mirelo::ui {

class BusyButton;
class IconView;

// The app's dialog: an optional icon over a title and a body text, room for more content, then
// the actions at the end. An action with an accept role (or a destructive one) accepts, an
// action role leaves the dialog open for its owner to handle, any other role rejects;
// clickedButton() says which one closed it.
class AppDialog : public ModalOverlay {
    Q_OBJECT

  public:
    explicit AppDialog(QWidget* anchor);

    void setIcon(const QIcon& icon);
    void setTitle(const QString& title);
    void setBody(const QString& body);
    QVBoxLayout* content() const { return content_; }

    QPushButton* addAction(const QString& text, ButtonKind kind, QDialogButtonBox::ButtonRole role);
    // A button with the toolkit's own, translated text ("Cancel", "OK", ...).
    // An action for an operation the dialog waits for: disabled, with the spinner, while busy.
    BusyButton* addBusyAction(const QString& text, ButtonKind kind,
                              QDialogButtonBox::ButtonRole role);
    QPushButton* addStandardAction(QDialogButtonBox::StandardButton button, ButtonKind kind);
    QAbstractButton* clickedButton() const { return clicked_; }

  protected:
    QRect panelGeometry(const QRect& area) const override;

  private:
    void finishWith(QAbstractButton* button);

    IconView* icon_;
    QLabel* title_;
    QLabel* body_;
    QVBoxLayout* content_;
    QDialogButtonBox* actions_;
    QAbstractButton* clicked_ = nullptr;
};

}  // namespace mirelo::ui
