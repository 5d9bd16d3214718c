/*
 * Paints a checkable tile by hand, with selection_ blending its fill, border and label from
 * neutral colours to the feeling's own. A toggle calls showSelection, which runs the animation;
 * each animation step stores a new selection_ and asks for a repaint. In paintEvent the label
 * strip is placed first, at the bottom, and the picture or icon gets the largest square that fits
 * above it.
 */
#include "ui/wellbeing/emotion_choice_tile.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "ui/theme/keyboard_focus_marker.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

constexpr int kAnimationMs = 200;
constexpr int kPadding = 10;
constexpr int kLabelGap = 6;
// Sets both the height kept free by labelRect and the number of lines drawLabel lays out, so the
// two agree.
constexpr int kLabelLines = 2;
constexpr qreal kSelectedFill = 0.10;

// The label laid out in at most two centred lines, the second cut with an ellipsis.
void drawLabel(QPainter& painter, const QRect& box, const QString& text, const QFont& font) {
    const QFontMetrics metrics(font);
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignHCenter);
    // A single word wider than the box breaks inside the word instead of running past the edge.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (int index = 0; index < kLabelLines; ++index) {
        QTextLine line = layout.createLine();
        // The text is used up: a short label ends with one line, and the centring below counts
        // only that one.
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(box.width());
        const bool last = index == kLabelLines - 1;
        // The last line takes all the remaining text, not just the part that fits, because
        // elidedText adds its ellipsis only when the text is too wide. simplified() turns line
        // breaks in that remainder into spaces.
        lines.append(last ? metrics.elidedText(text.mid(line.textStart()).simplified(),
                                               Qt::ElideRight, box.width())
                          : text.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    const int top =
        box.top() + (box.height() - static_cast<int>(lines.size()) * metrics.height()) / 2;
    for (int index = 0; index < lines.size(); ++index) {
        painter.drawText(
            QRect(box.left(), top + index * metrics.height(), box.width(), metrics.height()),
            Qt::AlignHCenter | Qt::AlignVCenter, lines.at(index));
    }
}

}  // namespace

EmotionChoiceTile::EmotionChoiceTile(QColor color, QIcon fallbackIcon, QWidget* parent)
    : QAbstractButton(parent), color_(color), fallbackIcon_(std::move(fallbackIcon)) {
    setFocusPolicy(Qt::StrongFocus);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFont(themeFont(TextStyle::labelLarge, 700));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    animation_.setDuration(kAnimationMs);
    animation_.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        selection_ = value.toReal();
        update();
    });
    // toggled comes from clicks and from setChecked alike, so both ways of choosing update the
    // look.
    connect(this, &QAbstractButton::toggled, this, &EmotionChoiceTile::showSelection);
}

void EmotionChoiceTile::setPicture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void EmotionChoiceTile::showSelection(bool selected) {
    // Stopped first, so that a running animation cannot overwrite the value set directly below for
    // a hidden tile.
    animation_.stop();
    if (!isVisible()) {
        selection_ = selected ? 1 : 0;
        update();
        return;
    }
    // Starts from the blend now on screen: a tile unchecked at 0.4 fades from 0.4 to 0 instead of
    // jumping to 1 first.
    animation_.setStartValue(selection_);
    animation_.setEndValue(selected ? 1.0 : 0.0);
    animation_.start();
}

QSize EmotionChoiceTile::sizeHint() const {
    return {120, 146};
}

QSize EmotionChoiceTile::minimumSizeHint() const {
    return {64, 78};
}

QRect EmotionChoiceTile::labelRect() const {
    // For a tile 146 high and a font 20 high, the strip is 40 high and starts at 146 - 10 - 40 =
    // 96.
    const int height = QFontMetrics(font()).height() * kLabelLines;
    return {kPadding, this->height() - kPadding - height, width() - 2 * kPadding, height};
}

void EmotionChoiceTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    QColor selectedFill = color_;
    selectedFill.setAlphaF(static_cast<float>(kSelectedFill));
    const QColor fill = mixColors(themeColor(colors::surface), selectedFill, selection_);
    const QColor border = mixColors(themeColor(colors::outline), color_, selection_);
    // The border grows from one to two border widths with the selection. The frame is inset by
    // half of that, which keeps the whole stroke inside the widget.
    const qreal borderWidth = metrics::borderWidth + selection_ * metrics::borderWidth;
    const QRectF frame = QRectF(rect()).adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2,
                                                 -borderWidth / 2);
    painter.setPen(QPen(border, borderWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, metrics::cornerRadius, metrics::cornerRadius);
    // A thin layer over the fill marks hovering, and a stronger one marks pressing; pressing wins
    // when both hold.
    if (isDown() || underMouse()) {
        QColor layer = themeColor(colors::onSurface);
        layer.setAlphaF(isDown() ? 0.10F : 0.05F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(layer);
        painter.drawRoundedRect(frame, metrics::cornerRadius, metrics::cornerRadius);
    }
    // Focus alone draws no ring; the marker property must be set as well. A change of that
    // property repaints the tile through event().
    if (hasFocus() && property(KeyboardFocusMarker::kProperty).toBool()) {
        painter.setPen(QPen(themeColor(colors::primary), metrics::focusedBorderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), metrics::cornerRadius - 2,
                                metrics::cornerRadius - 2);
    }

    const QRect label = labelRect();
    // The square is limited by both width and height. At 120 by 146 with the label strip at 96, it
    // is the smaller of 100 and 96 - 6 - 10 = 80, so 80. A tile too small for any picture gets 0,
    // not a negative size.
    const int side = qMax(0, qMin(width() - 2 * kPadding, label.top() - kLabelGap - kPadding));
    const QRect art((width() - side) / 2, kPadding, side, side);
    if (!picture_.isNull()) {
        painter.drawPixmap(art, picture_);
    } else {
        // The icon takes half the side of the picture's square and sits at its centre.
        const int iconSide = side / 2;
        fallbackIcon_.paint(&painter, QRect(art.center().x() - iconSide / 2,
                                            art.center().y() - iconSide / 2, iconSide, iconSide));
    }
    painter.setPen(mixColors(themeColor(colors::tileLabel), color_, selection_));
    drawLabel(painter, label, text(), font());
}

void EmotionChoiceTile::keyPressEvent(QKeyEvent* event) {
    // Return and Enter click the tile here; other keys go on to QAbstractButton, which handles
    // Space.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

bool EmotionChoiceTile::event(QEvent* event) {
    // Setting a dynamic property does not repaint a widget by itself, and paintEvent reads one for
    // the focus ring.
    if (event->type() == QEvent::DynamicPropertyChange) {
        update();
    }
    return QAbstractButton::event(event);
}

void EmotionChoiceTile::changeEvent(QEvent* event) {
    // The font's height sets the label strip and, through it, the size of the picture, so a new
    // font means a full repaint.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::FontChange) {
        update();
    }
    QAbstractButton::changeEvent(event);
}

}  // namespace mirelo::ui
