/*
 * Places five plain widgets at widths on both sides of each column breakpoint and compares the
 * grid's height and each cell's rectangle with arithmetic done in the test. A grid without cells
 * must ask for no height.
 */
#include <gtest/gtest.h>

#include <QWidget>

#include "ui/widgets/responsive_grid.h"

namespace mirelo::ui {
namespace {

struct GridCase {
    int width;
    int columns;
    int rows;
};

TEST(ResponsiveGridTest, ColumnsFollowTheWidthAndCellsKeepTheirShape) {
    const GridCase cases[] = {{300, 2, 3}, {519, 2, 3}, {520, 3, 2},
                              {719, 3, 2}, {720, 5, 1}, {1000, 5, 1}};
    for (const GridCase& c : cases) {
        QWidget host;
        auto* grid = new ResponsiveGrid({{720, 5}, {520, 3}, {0, 2}}, 10, 0.8, &host);
        QList<QWidget*> cells;
        for (int index = 0; index < 5; ++index) {
            cells.append(new QWidget(&host));
            grid->addWidget(cells.last());
        }
        host.resize(c.width, grid->heightForWidth(c.width));
        grid->activate();
        grid->setGeometry(QRect(0, 0, c.width, host.height()));

        EXPECT_EQ(grid->columns(), c.columns) << c.width;
        // At width 300 with 2 columns, cells are (300 - 10) / 2 = 145 wide and qRound(145 / 0.8) =
        // 181 high, so 3 rows need 3 * 181 + 2 * 10 = 563. The integer division leaves any spare
        // pixels on the right.
        const int cellWidth = (c.width - (c.columns - 1) * 10) / c.columns;
        const int cellHeight = qRound(cellWidth / 0.8);
        EXPECT_EQ(grid->heightForWidth(c.width), c.rows * cellHeight + (c.rows - 1) * 10)
            << c.width;
        for (int index = 0; index < cells.size(); ++index) {
            const QRect expected((index % c.columns) * (cellWidth + 10),
                                 (index / c.columns) * (cellHeight + 10), cellWidth, cellHeight);
            EXPECT_EQ(cells.at(index)->geometry(), expected) << c.width << " cell " << index;
        }
    }
}

TEST(ResponsiveGridTest, AnEmptyGridTakesNoHeight) {
    ResponsiveGrid grid({{0, 3}}, 10, 1.0);
    EXPECT_EQ(grid.heightForWidth(400), 0);
}

}  // namespace
}  // namespace mirelo::ui
