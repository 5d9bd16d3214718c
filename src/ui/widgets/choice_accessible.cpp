/*
 * Gives Qt's accessibility layer a radio-button interface for buttons marked by a ChoiceGroup. The
 * factory answers for such buttons and returns null for other objects, leaving them to Qt's
 * remaining factories. The interface reads the checked state from the button on each request and
 * turns actions into a click or a toggle, so the group's handling of toggled signals runs as it
 * does for a mouse click.
 */
#include "ui/widgets/choice_accessible.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>

#include "ui/widgets/choice_group.h"

namespace mirelo::ui {
namespace {

// One option of a single choice: a radio button whose every action chooses it.
class ChoiceAccessible final : public QAccessibleWidget {
  public:
    explicit ChoiceAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, QAccessible::RadioButton) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text kind) const override {
        // A name set on the button wins; without one its label is read, which the general widget
        // interface does not look up.
        if (kind == QAccessible::Name && button()->accessibleName().isEmpty()) {
            return button()->text();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = button()->isChecked();
        return state;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }

    void doAction(const QString& name) override {
        if (!button()->isEnabled()) {
            return;
        }
        if (name == pressAction() || name == toggleAction()) {
            // Choosing an option never leaves the group without a choice.
            if (button()->isChecked()) {
                // setChecked(true) on a checked button emits nothing. click() unchecks it, and the
                // group then checks it again and emits chosen.
                button()->click();
            } else {
                button()->setChecked(true);
            }
        }
    }

  private:
    // The cast holds because the constructor accepts only a QAbstractButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* choiceAccessible(const QString&, QObject* object) {
    if (object != nullptr && object->isWidgetType() && isChoiceButton(object)) {
        if (auto* button = qobject_cast<QAbstractButton*>(object)) {
            return new ChoiceAccessible(button);
        }
    }
    return nullptr;
}

}  // namespace

void installChoiceAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(choiceAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace mirelo::ui
