/*
 * Arranges items in rows that wrap like words in a paragraph. Measuring and placing are the same
 * walk in arrange(), so heightForWidth() and setGeometry() break lines at the same items for the
 * same width. Items that report themselves empty, such as hidden widgets, take neither room nor
 * spacing. The layout owns its items until takeAt() hands one to the caller.
 */
#include "ui/widgets/flow_layout.h"

#include <QWidget>

namespace mirelo::ui {
namespace {

QSize itemSizeFor(const QLayoutItem& item, int lineWidth) {
    const QSize hint = item.sizeHint();
    // The width is capped before the height is asked for, because a wrapping item grows taller as
    // it narrows: a hint 300 wide on a line of 200 is measured with heightForWidth(200).
    const int width = qMin(hint.width(), lineWidth);
    const int height = item.hasHeightForWidth() ? item.heightForWidth(width) : hint.height();
    return {width, height};
}

}  // namespace

FlowLayout::FlowLayout(QWidget* parent, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent), horizontalSpacing_(horizontalSpacing), verticalSpacing_(verticalSpacing) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // Deletes the layout items only; the widgets they hold belong to their parent widget.
    qDeleteAll(items_);
}

void FlowLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int FlowLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    // value() gives null for an index out of range, which Qt relies on to find the end of a
    // layout.
    return items_.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations FlowLayout::expandingDirections() const {
    return {};
}

int FlowLayout::heightForWidth(int width) const {
    return arrange(QRect(0, 0, width, 0), false);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : items_) {
        if (!item->isEmpty()) {
            // Each item can have a line to itself, so the largest single minimum is enough.
            size = size.expandedTo(item->minimumSize());
        }
    }
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize FlowLayout::sizeHint() const {
    // Everything on one line.
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        // Spacing counts from the second shown item on: widths 50 and 30 with a spacing of 10 make
        // 90.
        width += hint.width() + (shown++ > 0 ? horizontalSpacing_ : 0);
        height = qMax(height, hint.height());
    }
    const QMargins margins = contentsMargins();
    return {width + margins.left() + margins.right(), height + margins.top() + margins.bottom()};
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int FlowLayout::arrange(const QRect& area, bool apply) const {
    const QRect inner = area.marginsRemoved(contentsMargins());
    // At least 1, so margins wider than the area cannot produce a zero or negative line width.
    const int lineWidth = qMax(1, inner.width());
    int x = inner.x();
    int y = inner.y();
    int lineHeight = 0;
    bool lineEmpty = true;
    for (QLayoutItem* item : items_) {
        if (item->isEmpty()) {
            continue;
        }
        const QSize size = itemSizeFor(*item, lineWidth);
        // On a line of 100 with spacing 10, three items 40 wide would start at 0, 50 and 100; the
        // third would end at 140, so it wraps. The first item of a line never wraps, which avoids
        // an empty line above it.
        if (!lineEmpty && x + size.width() > inner.x() + lineWidth) {
            x = inner.x();
            y += lineHeight + verticalSpacing_;
            lineHeight = 0;
        }
        if (apply) {
            item->setGeometry(QRect(QPoint(x, y), size));
        }
        x += size.width() + horizontalSpacing_;
        lineHeight = qMax(lineHeight, size.height());
        lineEmpty = false;
    }
    const QMargins margins = contentsMargins();
    // The bottom of the last line, with the margins taken off at the start added back.
    return y + lineHeight - inner.y() + margins.top() + margins.bottom();
}

}  // namespace mirelo::ui
