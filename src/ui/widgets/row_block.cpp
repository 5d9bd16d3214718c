/*
 * Stacks rows across the full width of the block and reports the height they need at a given
 * width. Inserting, taking, deleting or resizing a row ends in _changed(), which drops the
 * remembered heights, tells the parent layout and, in a visible block, places the rows again.
 * Measuring and placing share rowHeight() and both skip hidden rows, so the reported height fits
 * what is placed.
 */
#include "ui/widgets/row_block.h"

#include <QChildEvent>
#include <QEvent>
#include <algorithm>

namespace mirelo::ui {
namespace {

// More widths than a settling page asks of one block.
constexpr qsizetype kKeptHeights = 16;

int rowHeight(const QWidget& row, int width) {
    // A negative height means the row has none for this width, and its size hint is used. The
    // bounds let a fixed height win over either.
    const int height = row.hasHeightForWidth() ? row.heightForWidth(width) : -1;
    return qBound(row.minimumHeight(), height >= 0 ? height : row.sizeHint().height(),
                  row.maximumHeight());
}

}  // namespace

RowBlock::RowBlock(int spacing, QWidget* parent) : QWidget(parent), spacing_(spacing) {
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void RowBlock::insert(qsizetype index, QWidget* row) {
    // Removing the row first lets this also move a row already here; the index then counts the
    // others only. With rows A, B, C, inserting A at 2 gives B, C, A.
    rows_.removeOne(row);
    index = qBound<qsizetype>(0, index, rows_.size());
    const bool ownChild = row->parentWidget() == this;
    if (!ownChild) {
        row->setParent(this);  // and so the last of the children
    }
    if (index < rows_.size()) {
        row->stackUnder(rows_.at(index));
    } else if (ownChild) {
        row->raise();
    }
    rows_.insert(index, row);
    // setParent() hides a widget, so the row has to be shown again.
    row->show();
    _changed();
}

void RowBlock::take(QWidget* row) {
    if (rows_.removeOne(row)) {
        _changed();
    }
}

int RowBlock::heightForWidth(int width) const {
    for (const auto& [knownWidth, height] : std::as_const(heights_)) {
        if (knownWidth == width) {
            return height;
        }
    }
    int height = 0;
    bool first = true;
    for (const QWidget* row : rows_) {
        // isHidden() is true only for a row hidden itself, so a block not yet shown still measures
        // its rows.
        if (row->isHidden()) {
            continue;
        }
        height += rowHeight(*row, width) + (first ? 0 : spacing_);
        first = false;
    }
    // The oldest width makes room for the new one, which keeps the search above short.
    if (heights_.size() >= kKeptHeights) {
        heights_.removeFirst();
    }
    heights_.append({width, height});
    return height;
}

QSize RowBlock::sizeHint() const {
    int width = 0;
    for (const QWidget* row : rows_) {
        if (!row->isHidden()) {
            width = qMax(width, row->sizeHint().width());
        }
    }
    return {width, heightForWidth(width)};
}

QSize RowBlock::minimumSizeHint() const {
    int width = 0;
    for (const QWidget* row : rows_) {
        if (!row->isHidden()) {
            width = qMax(width, row->minimumSizeHint().width());
        }
    }
    return {width, 0};
}

bool RowBlock::event(QEvent* event) {
    // A row changed its size or was shown or hidden.
    if (event->type() == QEvent::LayoutRequest) {
        _changed();
        return true;
    }
    return QWidget::event(event);
}

void RowBlock::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _placeRows();
}

void RowBlock::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _placeRows();
}

void RowBlock::childEvent(QChildEvent* event) {
    // A row being deleted is no longer a widget here: it is found by its address alone.
    if (event->removed()) {
        const QObject* child = event->child();
        const qsizetype index = std::find_if(rows_.cbegin(), rows_.cend(),
                                             [child](const QObject* row) { return row == child; }) -
                                rows_.cbegin();
        // Also reached when a row gets another parent, so a row moved to another block leaves this
        // one by itself. A row already out through take() is not found, and nothing is laid out
        // again.
        if (index < rows_.size()) {
            rows_.removeAt(index);
            _changed();
        }
    }
    QWidget::childEvent(event);
}

void RowBlock::_changed() {
    heights_.clear();
    updateGeometry();
    // A hidden block (one being filled) is placed once it shows.
    if (isVisible()) {
        _placeRows();
    }
}

void RowBlock::_placeRows() {
    int top = 0;
    for (QWidget* row : std::as_const(rows_)) {
        if (row->isHidden()) {
            continue;
        }
        const int height = rowHeight(*row, width());
        row->setGeometry(0, top, width(), height);
        top += height + spacing_;
    }
}

}  // namespace mirelo::ui
