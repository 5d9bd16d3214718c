#pragma once

#include <QList>
#include <QtGlobal>
#include <utility>

class QBoxLayout;
class QWidget;

namespace mirelo::ui {

class RowBlock;

// A long list of row widgets kept in blocks of a few dozen (RowBlock) inside a layout. A row that
// changes its height lays out its own block and the list of blocks, not every row. Rows appended in
// a batch go into blocks that stay hidden until showAppended(): showing a widget inside a visible
// parent lays out every layout above it at once, so rows shown one by one would cost the whole
// page each, and a long list would take a time that grows with the square of its length.
class RowBlocks {
  public:
    static constexpr qsizetype kRowsPerBlock = 48;

    RowBlocks(QBoxLayout& into, int spacing);
    RowBlocks(const RowBlocks&) = delete;
    RowBlocks& operator=(const RowBlocks&) = delete;

    // Into a hidden block at the end; shown with it by showAppended().
    void append(QWidget* row);
    // Shows the rows appended since the last call and, given `after`, puts them next in the Tab
    // order after it; returns the last of their Tab stops (or `after` when they have none).
    QWidget* showAppended(QWidget* after = nullptr);
    // At `index` among the rows, shown at once.
    void insert(qsizetype index, QWidget* row);
    // Out of its block's layout; the caller hides or deletes it, or inserts it again.
    void take(QWidget* row);
    // Hides every block and lets it go with its rows, later: a row may be removed from inside
    // one of its own signals.
    void clear();

    qsizetype count() const { return count_; }
    QBoxLayout& layout() const { return into_; }
    QWidget* at(qsizetype index) const;

  private:
    RowBlock* _newBlock();
    // The block holding the row at `index` and the row's place in it.
    std::pair<RowBlock*, qsizetype> _find(qsizetype index) const;

    QBoxLayout& into_;
    int spacing_;
    QList<RowBlock*> blocks_;
    QList<RowBlock*> hidden_;
    qsizetype count_ = 0;
};

}  // namespace mirelo::ui
