#pragma once

#include <QLayout>
#include <QList>

#include "ui/theme/spacing.h"

namespace mirelo::ui {

// Lays its items out left to right and starts a new line when the next one does not fit. An
// item wider than the line is given the line's width (and its height for that width).
class FlowLayout : public QLayout {
  public:
    explicit FlowLayout(QWidget* parent = nullptr, int horizontalSpacing = metrics::spaceMd,
                        int verticalSpacing = metrics::spaceMd);
    ~FlowLayout() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Places the items inside `area` (only measures when `apply` is false); returns the height.
    int arrange(const QRect& area, bool apply) const;

    QList<QLayoutItem*> items_;
    int horizontalSpacing_;
    int verticalSpacing_;
};

}  // namespace mirelo::ui
