/*
 * Lays out an icon beside two wrapping labels and works out a preferred size that keeps each text
 * on one line where the width allows. The setters change a label's text and then announce new
 * geometry, because sizeHint() measures the texts the labels currently hold.
 */
#include "ui/widgets/info_pill.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

InfoPill::InfoPill(const AppAssets& assets, const QString& iconName, const QString& label,
                   const QString& value, QWidget* parent)
    : QFrame(parent), label_(new TextLabel(label, this)), value_(new TextLabel(value, this)) {
    setStyleRole(*this, "infoPill");
    setStyleRole(*label_, "infoPillLabel");
    setStyleRole(*value_, "infoPillValue");
    setMinimumWidth(metrics::infoPillMinWidth);
    label_->setWordWrap(true);
    value_->setWordWrap(true);

    auto* texts = new QVBoxLayout();
    texts->setSpacing(metrics::space2xs);
    texts->addWidget(label_);
    texts->addWidget(value_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(metrics::spaceLg, metrics::spaceMdLg, metrics::spaceLg,
                            metrics::spaceMdLg);
    row->setSpacing(metrics::spaceMdLg);
    row->addWidget(
        new IconView(assets.icon(iconName, colors::primary), metrics::infoRowIconSize, this), 0,
        Qt::AlignVCenter);
    row->addLayout(texts, 1);
}

// The wider of the natural width and the one-line width wins, but not beyond maximumWidth(). With
// 90 natural, 140 for one line and a maximum of 120, the width is 120, and the height is what the
// layout needs once the text wraps there.
QSize InfoPill::sizeHint() const {
    const QSize natural = QFrame::sizeHint();
    const auto lineWidth = [](const QLabel* label) {
        return label->fontMetrics().horizontalAdvance(label->text()) + 1;
    };
    const QMargins margins = layout()->contentsMargins() + contentsMargins();
    // Adds up the same row the constructor builds; another item there needs its width and spacing
    // here.
    const int oneLine = margins.left() + metrics::infoRowIconSize + layout()->spacing() +
                        qMax(lineWidth(label_), lineWidth(value_)) + margins.right();
    const int width = qMin(qMax(natural.width(), oneLine), maximumWidth());
    return {width, layout()->totalHeightForWidth(width)};
}

// An unchanged text leaves the layout alone: the clock sets its pills every second, and each
// relayout of a long page walks every row.
void InfoPill::setLabel(const QString& label) {
    if (label_->text() == label) {
        return;
    }
    label_->setText(label);
    updateGeometry();
}

void InfoPill::setValue(const QString& value) {
    if (value_->text() == value) {
        return;
    }
    value_->setText(value);
    updateGeometry();
}

}  // namespace mirelo::ui
