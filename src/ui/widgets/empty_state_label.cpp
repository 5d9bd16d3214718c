/*
 * Sets up a TextLabel as a wrapping placeholder whose look comes from the "mutedBody" style role.
 */
#include "ui/widgets/empty_state_label.h"

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

EmptyStateLabel::EmptyStateLabel(const QString& objectName, const QString& text, QWidget* parent)
    : TextLabel(text, parent) {
    setObjectName(objectName);
    setStyleRole(*this, "mutedBody");
    setWordWrap(true);
}

}  // namespace mirelo::ui
