/*
 * Stacks a label over a given input widget. setDecoration() ends the construction and serves later
 * changes; it overwrites label, hint and accessible texts together, so nothing of an earlier
 * decoration stays.
 */
#include "ui/widgets/input_decoration.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// Each kind of field has its own placeholder setter. Any other kind, such as a spin box, gets none
// and carries the hint only as its accessible description.
void setHint(QWidget& field, const QString& hint) {
    if (auto* line = qobject_cast<QLineEdit*>(&field)) {
        line->setPlaceholderText(hint);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&field)) {
        plain->setPlaceholderText(hint);
    } else if (auto* rich = qobject_cast<QTextEdit*>(&field)) {
        rich->setPlaceholderText(hint);
    } else if (auto* combo = qobject_cast<QComboBox*>(&field)) {
        combo->setPlaceholderText(hint);
    }
}

}  // namespace

// `field` must not be null; adding it to the layout makes this widget its parent and so its owner.
DecoratedField::DecoratedField(QWidget* field, const InputDecoration& decoration, QWidget* parent)
    : QWidget(parent), field_(field), label_(new TextLabel(this)) {
    setStyleRole(*label_, "fieldLabel");
    label_->setWordWrap(true);
    label_->setBuddy(field_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(metrics::spaceSm);
    layout->addWidget(label_);
    layout->addWidget(field_);
    setDecoration(decoration);
}

void DecoratedField::setDecoration(const InputDecoration& decoration) {
    label_->setText(decoration.label);
    label_->setVisible(!decoration.label.isEmpty());
    field_->setAccessibleName(decoration.label);
    field_->setAccessibleDescription(decoration.hint);
    setHint(*field_, decoration.hint);
}

}  // namespace mirelo::ui
