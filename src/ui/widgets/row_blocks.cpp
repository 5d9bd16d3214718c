#include "ui/widgets/row_blocks.h"

#include <QBoxLayout>
#include <QWidget>

#include "ui/widgets/row_block.h"

namespace mirelo::ui {

RowBlocks::RowBlocks(QBoxLayout& into, int spacing) : into_(into), spacing_(spacing) {}

RowBlock* RowBlocks::_newBlock() {
    auto* block = new RowBlock(spacing_);
    block->setObjectName(QStringLiteral("rowBlock"));
    // Hidden explicitly, or the layout would show it in a later turn of the event loop.
    block->hide();
    into_.addWidget(block);
    blocks_.append(block);
    return block;
}

void RowBlocks::append(QWidget* row) {
    RowBlock* block = hidden_.isEmpty() ? nullptr : hidden_.constLast();
    if (block == nullptr || block->count() >= kRowsPerBlock) {
        block = _newBlock();
        hidden_.append(block);
    }
    block->append(row);
    ++count_;
}

QWidget* RowBlocks::showAppended(QWidget* after) {
    for (RowBlock* block : std::as_const(hidden_)) {
        // A block's rows were made one after the other, so they follow it in the focus chain.
        QWidget* first = nullptr;
        QWidget* last = nullptr;
        for (QWidget* next = block->nextInFocusChain(); next != block && block->isAncestorOf(next);
             next = next->nextInFocusChain()) {
            if (next->focusPolicy() != Qt::NoFocus) {
                first = first == nullptr ? next : first;
                last = next;
            }
        }
        block->show();
        if (first == nullptr || after == nullptr) {
            continue;
        }
        // With its first stop as its proxy, the block moves in the Tab order as one piece, rows
        // and all. Row by row, every move would walk back over the rows moved before it.
        block->setFocusPolicy(Qt::TabFocus);
        block->setFocusProxy(first);
        QWidget::setTabOrder(after, block);
        after = last;
    }
    hidden_.clear();
    return after;
}

std::pair<RowBlock*, qsizetype> RowBlocks::_find(qsizetype index) const {
    for (RowBlock* block : blocks_) {
        if (index < block->count()) {
            return {block, index};
        }
        index -= block->count();
    }
    return {nullptr, 0};
}

QWidget* RowBlocks::at(qsizetype index) const {
    const auto [block, place] = _find(index);
    return block == nullptr ? nullptr : block->at(place);
}

void RowBlocks::insert(qsizetype index, QWidget* row) {
    auto [block, place] = _find(index);
    if (block == nullptr) {
        // Past the last row: at the end of the last block, or in a first one.
        if (blocks_.isEmpty()) {
            _newBlock()->show();
        }
        block = blocks_.constLast();
        place = block->count();
    }
    block->insert(place, row);
    ++count_;
}

void RowBlocks::take(QWidget* row) {
    for (RowBlock* block : std::as_const(blocks_)) {
        if (block->indexOf(row) >= 0) {
            block->take(row);
            --count_;
            return;
        }
    }
}

void RowBlocks::clear() {
    for (RowBlock* block : std::as_const(blocks_)) {
        block->hide();
        block->deleteLater();
    }
    blocks_.clear();
    hidden_.clear();
    count_ = 0;
}

}  // namespace mirelo::ui
