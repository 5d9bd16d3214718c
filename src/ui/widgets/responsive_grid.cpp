/*
 * Places layout items row by row into equal cells, working everything out from the width. The
 * width picks a column count, the count and the spacing give the cell width, and the cell width
 * divided by the aspect ratio gives its height. heightForWidth() and setGeometry() use the same
 * helpers, so the height promised for a width matches the rows placed in it. No geometry is
 * cached; adding or taking an item just invalidates the layout.
 */
#include "ui/widgets/responsive_grid.h"

#include <QWidget>
#include <cmath>

namespace mirelo::ui {
namespace {

// Narrowest a cell may become before the grid stops shrinking.
constexpr int kMinCellWidth = 64;

}  // namespace

ResponsiveGrid::ResponsiveGrid(QList<Breakpoint> breakpoints, int spacing, double aspectRatio,
                               QWidget* parent)
    : QLayout(parent), breakpoints_(std::move(breakpoints)), aspectRatio_(aspectRatio) {
    setSpacing(spacing);
    setContentsMargins(0, 0, 0, 0);
}

ResponsiveGrid::~ResponsiveGrid() {
    // Deletes the layout items only; a QWidgetItem leaves its widget to the widget's parent.
    qDeleteAll(items_);
}

int ResponsiveGrid::columnsForWidth(int width) const {
    for (const Breakpoint& breakpoint : breakpoints_) {
        if (width >= breakpoint.minWidth) {
            return breakpoint.columns;
        }
    }
    return breakpoints_.isEmpty() ? 1 : breakpoints_.last().columns;
}

QSize ResponsiveGrid::cellSizeForWidth(int width) const {
    const int columns = columnsForWidth(width);
    // With 3 columns, a spacing of 10 and a width of 322, the gaps leave 302, so a cell is 100
    // wide and 2 pixels stay empty at the right. The floor of 1 covers widths too small for the
    // gaps.
    const int cellWidth = qMax(1, (width - (columns - 1) * spacing()) / columns);
    return {cellWidth, static_cast<int>(std::lround(cellWidth / aspectRatio_))};
}

int ResponsiveGrid::rowsFor(int columns) const {
    // Rounds up: 7 items in 3 columns give (7 + 2) / 3 = 3 rows, and no items give 0. The column
    // count must be at least 1.
    return (static_cast<int>(items_.size()) + columns - 1) / columns;
}

void ResponsiveGrid::addItem(QLayoutItem* item) {
    items_.append(item);
    invalidate();
}

int ResponsiveGrid::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* ResponsiveGrid::itemAt(int index) const {
    // value() gives null for an index out of range, which is how Qt finds the end when it walks a
    // layout.
    return items_.value(index);
}

QLayoutItem* ResponsiveGrid::takeAt(int index) {
    if (index < 0 || index >= items_.size()) {
        return nullptr;
    }
    QLayoutItem* item = items_.takeAt(index);
    invalidate();
    return item;
}

Qt::Orientations ResponsiveGrid::expandingDirections() const {
    return Qt::Horizontal;
}

bool ResponsiveGrid::hasHeightForWidth() const {
    return true;
}

int ResponsiveGrid::heightForWidth(int width) const {
    const QMargins margins = contentsMargins();
    const int inner = width - margins.left() - margins.right();
    const int rows = rowsFor(columnsForWidth(inner));
    // Without this return an empty grid would subtract one gap from its height.
    if (rows == 0) {
        return margins.top() + margins.bottom();
    }
    return margins.top() + margins.bottom() + rows * cellSizeForWidth(inner).height() +
           (rows - 1) * spacing();
}

QSize ResponsiveGrid::sizeHint() const {
    const int width = breakpoints_.isEmpty() ? 400 : breakpoints_.first().minWidth;
    return {width, heightForWidth(width)};
}

QSize ResponsiveGrid::minimumSize() const {
    const int columns = breakpoints_.isEmpty() ? 1 : breakpoints_.last().columns;
    const QMargins margins = contentsMargins();
    const int width =
        columns * kMinCellWidth + (columns - 1) * spacing() + margins.left() + margins.right();
    return {width, heightForWidth(width)};
}

void ResponsiveGrid::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const QRect area = contentsRect();
    const int columns = columnsForWidth(area.width());
    const QSize cell = cellSizeForWidth(area.width());
    for (int index = 0; index < items_.size(); ++index) {
        // With 3 columns, index 7 lands in row 2, column 1.
        const int row = index / columns;
        const int column = index % columns;
        items_.at(index)->setGeometry(QRect(area.left() + column * (cell.width() + spacing()),
                                            area.top() + row * (cell.height() + spacing()),
                                            cell.width(), cell.height()));
    }
}

}  // namespace mirelo::ui
