#pragma once

#include <QList>
#include <QWidget>

#include "ui/routine/stat_tile.h"

namespace mirelo::ui {

class AppAssets;

// Counters in a grid whose columns follow its own width: 3 from 820 px, 2 from 520, else 1.
// Tiles keep a width-to-height ratio (4.2 alone on a row, 2.7 otherwise), and grow taller only
// when their text needs it.
class StatsGrid : public QWidget {
    Q_OBJECT

  public:
    explicit StatsGrid(const AppAssets& assets, QWidget* parent = nullptr);

    // Tiles are made when the number of counters changes, else relabelled in place.
    void setItems(const QList<StatItem>& items);
    const QList<StatTile*>& tiles() const { return tiles_; }

    static int columnsForWidth(int width);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    struct Grid {
        int columns;
        int tileWidth;
        int tileHeight;
        int rows;
    };
    Grid gridForWidth(int width) const;
    void placeTiles();

    const AppAssets& assets_;
    QList<StatTile*> tiles_;
};

}  // namespace mirelo::ui
