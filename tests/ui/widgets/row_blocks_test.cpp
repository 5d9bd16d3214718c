#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "support/widget_actions.h"
#include "ui/widgets/page_column.h"
#include "ui/widgets/row_block.h"
#include "ui/widgets/row_blocks.h"

namespace mirelo::ui {
namespace {

using test::settle;

// A row whose height for a width is 10 px per 100 px of text it holds, and that counts how
// often a layout asked it.
class CountingRow final : public QWidget {
  public:
    explicit CountingRow(int textWidth) : textWidth_(textWidth) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
        setFocusPolicy(Qt::StrongFocus);
    }
    void setTextWidth(int textWidth) {
        textWidth_ = textWidth;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override {
        ++asked;
        return 10 * ((textWidth_ + width - 1) / qMax(1, width));
    }
    QSize sizeHint() const override { return {100, heightForWidth(100)}; }
    mutable int asked = 0;

  private:
    int textWidth_;
};

TEST(RowBlock, StacksItsRowsAcrossItsWidthAndFollowsARowThatGrowsOrGoes) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* block = new RowBlock(4);
    layout->addWidget(block);
    layout->addStretch(1);
    auto* first = new CountingRow(100);
    auto* second = new CountingRow(300);
    block->append(first);
    block->append(second);
    window.resize(100, 400);
    window.show();
    settle();
    EXPECT_EQ(first->geometry(), QRect(0, 0, 100, 10));
    EXPECT_EQ(second->geometry(), QRect(0, 14, 100, 30));
    EXPECT_EQ(block->height(), 44);

    first->setTextWidth(200);
    settle();
    EXPECT_EQ(second->geometry(), QRect(0, 24, 100, 30));
    EXPECT_EQ(block->height(), 54);

    delete first;
    settle();
    EXPECT_EQ(block->count(), 1);
    EXPECT_EQ(second->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(block->height(), 30);
}

// A page of many rows: a change in one row asks again only the rows of its own block, and the
// rows keep their order on screen and for Tab whatever blocks they stand in.
TEST(RowBlocks, AChangedRowLaysOutOnlyItsOwnBlockAndTheRowsKeepTheirOrder) {
    QScrollArea area;
    PageColumn column = makeScrollingColumn(area, 600, 0);
    auto* before = new QPushButton(QStringLiteral("before"));
    column.layout->addWidget(before);
    RowBlocks rows(*column.layout, 0);
    QList<CountingRow*> made;
    constexpr int kRows = 3 * RowBlocks::kRowsPerBlock + 5;
    for (int i = 0; i < kRows; ++i) {
        made.append(new CountingRow(100));
        rows.append(made.last());
        // A batch at a time, as rows made between turns of the event loop are.
        if (i % 20 == 19) {
            rows.showAppended(i < 20 ? static_cast<QWidget*>(before) : made.at(i - 20));
        }
    }
    // The rows since the last batch follow the last row of that batch.
    rows.showAppended(made.at(kRows / 20 * 20 - 1));
    column.layout->addStretch(1);
    area.resize(300, 500);
    area.show();
    settle();

    ASSERT_EQ(rows.count(), kRows);
    QWidget* focus = before;
    for (int i = 0; i < kRows; ++i) {
        ASSERT_EQ(rows.at(i), made.at(i));
        if (i > 0) {
            EXPECT_LT(made.at(i - 1)->mapTo(&area, QPoint()).y(),
                      made.at(i)->mapTo(&area, QPoint()).y());
        }
        // The next Tab stop: Tab passes over a widget that hands its focus to another.
        focus = focus->nextInFocusChain();
        while (focus->focusPolicy() == Qt::NoFocus || focus->focusProxy() != nullptr) {
            focus = focus->nextInFocusChain();
        }
        ASSERT_EQ(focus, made.at(i)) << "row " << i;
    }

    for (CountingRow* row : made) {
        row->asked = 0;
    }
    made.first()->setTextWidth(900);
    settle();
    for (qsizetype i = RowBlocks::kRowsPerBlock; i < made.size(); ++i) {
        EXPECT_EQ(made.at(i)->asked, 0) << "row " << i;
    }
    EXPECT_GT(made.first()->asked, 0);
    // The content is as wide as the view beside its scroll bar.
    EXPECT_TRUE(area.verticalScrollBar()->isVisible());
    EXPECT_EQ(column.widget->width(), area.viewport()->width());
}

TEST(RowBlocks, RowsInsertedAndTakenKeepTheirPlaces) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    RowBlocks rows(*layout, 0);
    QList<QWidget*> made;
    for (int i = 0; i < RowBlocks::kRowsPerBlock + 2; ++i) {
        made.append(new CountingRow(100));
        rows.append(made.last());
    }
    rows.showAppended();
    window.show();
    settle();

    auto* inserted = new CountingRow(100);
    rows.insert(RowBlocks::kRowsPerBlock + 1, inserted);
    made.insert(RowBlocks::kRowsPerBlock + 1, inserted);
    rows.take(made.at(3));
    delete made.takeAt(3);
    settle();
    ASSERT_EQ(rows.count(), made.size());
    for (qsizetype i = 0; i < made.size(); ++i) {
        EXPECT_EQ(rows.at(i), made.at(i)) << "row " << i;
        if (i > 0) {
            EXPECT_LT(made.at(i - 1)->mapTo(&window, QPoint()).y(),
                      made.at(i)->mapTo(&window, QPoint()).y());
        }
    }
    rows.clear();
    EXPECT_EQ(rows.count(), 0);
}

}  // namespace
}  // namespace mirelo::ui
