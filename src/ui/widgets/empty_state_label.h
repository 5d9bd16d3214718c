#pragma once

#include "ui/widgets/text_label.h"

namespace mirelo::ui {

// The line a list or a chart shows in place of what it has none of yet: muted, wrapping, shown
// and hidden by its owner as the content comes and goes.
class EmptyStateLabel : public TextLabel {
    Q_OBJECT

  public:
    explicit EmptyStateLabel(const QString& objectName, const QString& text = QString(),
                             QWidget* parent = nullptr);
};

}  // namespace mirelo::ui
