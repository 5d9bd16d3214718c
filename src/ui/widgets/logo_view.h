#pragma once

#include <QLabel>
#include <QPixmap>

namespace mirelo::ui {

class AppAssets;

// The Mirelo logo fitted into a box; where the picture cannot be loaded, the word "Mirelo".
// A box width of 0 follows the picture's proportions at the box height.
class LogoView : public QLabel {
    Q_OBJECT

  public:
    LogoView(const AppAssets& assets, QSize box, QWidget* parent = nullptr);

    bool hasPicture() const { return !picture_.isNull(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};

}  // namespace mirelo::ui
