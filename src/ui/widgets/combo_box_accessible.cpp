/*
 * Gives Qt an accessibility interface for QComboBox that keeps the name and the value apart. The
 * base class PopupHolderAccessible is told through popup() and togglePopup() which widget drops
 * down and how to open or close it. Name, value and editable state are read from the box on each
 * request, so nothing has to be kept in step.
 */
#include "ui/widgets/combo_box_accessible.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include "ui/widgets/popup_holder_accessible.h"

namespace mirelo::ui {
namespace {

class ComboBoxAccessible final : public PopupHolderAccessible {
  public:
    explicit ComboBoxAccessible(QComboBox* box)
        : PopupHolderAccessible(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                // A drop-down without a label still says what it holds.
                return box()->accessibleName().isEmpty() ? value() : box()->accessibleName();
            case QAccessible::Value:
                return value();
            default:
                return PopupHolderAccessible::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = PopupHolderAccessible::state();
        state.editable = box()->isEditable();
        return state;
    }

  protected:
    // The list of entries, as the toolkit's own drop-down shows it.
    QWidget* popup() const override { return box()->view(); }
    void togglePopup() override {
        // The view's visibility decides, not a flag kept here, so a popup closed by Escape or a
        // click elsewhere opens again on the next call.
        if (box()->view()->isVisible()) {
            box()->hidePopup();
        } else {
            box()->showPopup();
        }
    }

  private:
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString value() const {
        return box()->isEditable() && box()->lineEdit() != nullptr ? box()->lineEdit()->text()
                                                                   : box()->currentText();
    }
};

QAccessibleInterface* comboBoxAccessible(const QString& className, QObject* object) {
    // Qt tries an object's own class name first and then those of its base classes, so subclasses
    // of QComboBox arrive here too unless another factory answers earlier. The match is also what
    // makes the cast valid.
    if (className == QLatin1String("QComboBox")) {
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    }
    return nullptr;
}

}  // namespace

void installComboBoxAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(comboBoxAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace mirelo::ui
