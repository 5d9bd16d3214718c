#pragma once

#include <QLayout>
#include <QList>

namespace mirelo::ui {

// Lays its items out in equal columns whose count follows the width it is given: the first
// breakpoint (from the widest) whose minimum width fits sets the count. Every cell has the same
// size, its height following its width by the aspect ratio (width / height).
class ResponsiveGrid : public QLayout {
    Q_OBJECT

  public:
    struct Breakpoint {
        int minWidth;
        int columns;
    };

    // `breakpoints` from the widest down; below the last one its column count stays.
    ResponsiveGrid(QList<Breakpoint> breakpoints, int spacing, double aspectRatio,
                   QWidget* parent = nullptr);
    ~ResponsiveGrid() override;

    int columnsForWidth(int width) const;
    int columns() const { return columnsForWidth(contentsRect().width()); }
    QSize cellSizeForWidth(int width) const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect& rect) override;

  private:
    int rowsFor(int columns) const;

    QList<Breakpoint> breakpoints_;
    double aspectRatio_;
    QList<QLayoutItem*> items_;
};

}  // namespace mirelo::ui
