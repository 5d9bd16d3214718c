#pragma once

#include <QList>
#include <QWidget>
#include <utility>

namespace mirelo::ui {

// A few dozen rows, one under the other across the whole width, laid out without a QLayout. Qt's
// layouts keep the height of one width only and ask it again on every change at several widths,
// so a long list relaid every row of every block after each change; a block keeps the height of
// each width it was asked until one of its rows changes, and an unchanged block costs nothing.
class RowBlock final : public QWidget {
  public:
    explicit RowBlock(int spacing, QWidget* parent = nullptr);

    qsizetype count() const { return rows_.size(); }
    QWidget* at(qsizetype index) const { return rows_.at(index); }
    qsizetype indexOf(QWidget* row) const { return rows_.indexOf(row); }
    // At `index`, a child of the block from then on (screen readers follow the children's order).
    void insert(qsizetype index, QWidget* row);
    void append(QWidget* row) { insert(rows_.size(), row); }
    // Out of the block's rows; still its child until the caller moves or deletes it.
    void take(QWidget* row);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void childEvent(QChildEvent* event) override;

  private:
    void _changed();
    void _placeRows();

    QList<QWidget*> rows_;
    int spacing_;
    mutable QList<std::pair<int, int>> heights_;  // width, height
};

}  // namespace mirelo::ui
