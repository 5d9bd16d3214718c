/*
 * Places counter tiles by hand, without a QLayout. One calculation turns a width into columns,
 * tile size and rows, and both the size hints and the placement read it, so the height asked of
 * the parent agrees with the space the tiles fill. New items, a resize, or a change of font, style
 * or child hints run the placement again.
 */
#include "ui/routine/stats_grid.h"

#include <QEvent>
#include <cmath>

namespace mirelo::ui {
namespace {

constexpr int kThreeColumnWidth = 820;
constexpr int kTwoColumnWidth = 520;
constexpr double kSingleColumnRatio = 4.2;
constexpr double kGridRatio = 2.7;
constexpr int kGap = 12;

}  // namespace

StatsGrid::StatsGrid(const AppAssets& assets, QWidget* parent) : QWidget(parent), assets_(assets) {
    setObjectName(QStringLiteral("statsGrid"));
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void StatsGrid::setItems(const QList<StatItem>& items) {
    // Only the count is compared, so a list of the same length reuses the tiles and changes their
    // texts alone.
    if (items.size() != tiles_.size()) {
        qDeleteAll(tiles_);
        tiles_.clear();
        for (const StatItem& item : items) {
            auto* tile = new StatTile(assets_, item, this);
            // A child added to a parent that is already visible stays hidden until it is shown.
            tile->show();
            tiles_.append(tile);
        }
        updateGeometry();
        placeTiles();
        return;
    }
    for (qsizetype i = 0; i < items.size(); ++i) {
        tiles_.at(i)->setTexts(items.at(i));
    }
}

int StatsGrid::columnsForWidth(int width) {
    if (width >= kThreeColumnWidth) {
        return 3;
    }
    return width >= kTwoColumnWidth ? 2 : 1;
}

StatsGrid::Grid StatsGrid::gridForWidth(int width) const {
    Grid grid{};
    grid.columns = columnsForWidth(width);
    // At 820 px: (820 - 2 * 12) / 3 gives 265 px a tile, and 265 / 2.7 rounds to a height of 98.
    // The lower bound of 0 covers widths too small for the gaps.
    grid.tileWidth = qMax(0, (width - kGap * (grid.columns - 1)) / grid.columns);
    const double ratio = grid.columns == 1 ? kSingleColumnRatio : kGridRatio;
    grid.tileHeight = static_cast<int>(std::lround(grid.tileWidth / ratio));
    // Large system text may need more than the ratio gives.
    for (const StatTile* tile : tiles_) {
        // One tile that needs more height raises them all, since the rows share a height. A tile
        // without a height for its width answers -1, which the maximum ignores.
        grid.tileHeight = qMax(grid.tileHeight, tile->heightForWidth(grid.tileWidth));
        grid.tileHeight = qMax(grid.tileHeight, tile->minimumSizeHint().height());
    }
    const auto count = static_cast<int>(tiles_.size());
    // Rounds up: 4 tiles in 3 columns give (4 + 2) / 3 = 2 rows, and no tiles give 0.
    grid.rows = (count + grid.columns - 1) / grid.columns;
    return grid;
}

int StatsGrid::heightForWidth(int width) const {
    const Grid grid = gridForWidth(width);
    // Without the test for 0 rows, the gap term would make the height -12.
    return grid.rows == 0 ? 0 : grid.rows * grid.tileHeight + (grid.rows - 1) * kGap;
}

QSize StatsGrid::sizeHint() const {
    return {kThreeColumnWidth, heightForWidth(kThreeColumnWidth)};
}

QSize StatsGrid::minimumSizeHint() const {
    int width = 0;
    for (const StatTile* tile : tiles_) {
        width = qMax(width, tile->minimumSizeHint().width());
    }
    return {width, heightForWidth(width)};
}

void StatsGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeTiles();
}

bool StatsGrid::event(QEvent* event) {
    // A new font or style changes how tall the tiles must be.
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::FontChange ||
        event->type() == QEvent::StyleChange) {
        updateGeometry();
        // Placed here as well, because no resize event follows when the new hints leave the size
        // as it was.
        placeTiles();
    }
    return QWidget::event(event);
}

void StatsGrid::placeTiles() {
    const Grid grid = gridForWidth(width());
    for (qsizetype i = 0; i < tiles_.size(); ++i) {
        const int column = static_cast<int>(i) % grid.columns;
        const int row = static_cast<int>(i) / grid.columns;
        tiles_.at(i)->setGeometry(column * (grid.tileWidth + kGap), row * (grid.tileHeight + kGap),
                                  grid.tileWidth, grid.tileHeight);
    }
}

}  // namespace mirelo::ui
