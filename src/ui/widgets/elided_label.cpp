/*
 * Breaks a text into lines with QTextLayout and paints them, cutting the last permitted one. Both
 * heightForWidth() and paintEvent() take their lines from layoutLines(), so the height asked for
 * at a width matches what is drawn at it. A new text also asks the parent layout to measure again,
 * while a new colour only repaints.
 */
#include "ui/widgets/elided_label.h"

#include <QPainter>
#include <QTextLayout>

namespace mirelo::ui {

ElidedLabel::ElidedLabel(int maxLines, QWidget* parent) : QWidget(parent), maxLines_(maxLines) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text) {
    text_ = text;
    setAccessibleName(text);
    updateGeometry();
    update();
}

void ElidedLabel::setTextColor(const QColor& color) {
    color_ = color;
    update();
}

QStringList ElidedLabel::layoutLines(int width) const {
    QStringList lines;
    if (width <= 0 || text_.isEmpty()) {
        return lines;
    }
    QTextLayout layout(text_, font());
    // A word wider than the line breaks instead of running past the edge.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With maxLines_ at 2, the first line is stored as laid out; at the second, lines.size()
        // is 1, so everything from that line's start is joined into one line and elided.
        if (lines.size() == maxLines_ - 1) {
            // The last line allowed takes the rest of the text, cut to fit.
            lines.append(fontMetrics().elidedText(text_.mid(line.textStart()).simplified(),
                                                  Qt::ElideRight, width));
            break;
        }
        lines.append(text_.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

QSize ElidedLabel::sizeHint() const {
    // The full text on a single line, with a pixel to spare; wrapping starts when the layout
    // grants less.
    return {fontMetrics().horizontalAdvance(text_) + 1, fontMetrics().lineSpacing()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {fontMetrics().horizontalAdvance(QStringLiteral("M…")), fontMetrics().lineSpacing()};
}

int ElidedLabel::heightForWidth(int width) const {
    // An empty text still takes the height of one line.
    const qsizetype lines = qMax<qsizetype>(1, layoutLines(width).size());
    return static_cast<int>(lines) * fontMetrics().lineSpacing();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_.isValid() ? color_ : palette().color(QPalette::WindowText));
    const QStringList lines = layoutLines(width());
    const int lineHeight = fontMetrics().lineSpacing();
    // Centres the block: two lines of 20 in a height of 60 start at (60 - 40) / 2 = 10. Lines
    // taller than the widget give a negative start and are clipped equally at both ends.
    int y = (height() - static_cast<int>(lines.size()) * lineHeight) / 2;
    for (const QString& line : lines) {
        painter.drawText(QRect(0, y, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += lineHeight;
    }
}

}  // namespace mirelo::ui
