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

    bool hasPicture() const { return pictureSize_.isValid(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const AppAssets& assets_;
    // The whole picture as read with the view, until its first paint.
    QPixmap picture_;
    QSize pictureSize_;
    // The picture at the size it is drawn, in the screen's pixels: the whole picture is large
    // beside a logo in a bar, and scaling it at every paint cost the first frame.
    QPixmap shown_;
};

}  // namespace mirelo::ui
