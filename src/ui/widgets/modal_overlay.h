#pragma once

#include <qcoro/qcorotask.h>
#include <QDialog>
#include <QPixmap>
#include <QPointer>

class QFrame;

namespace mirelo::ui {

// A modal layer over the whole window it is opened from: the window dimmed behind a scrim and
// one white panel on top (centred for a dialog, at the bottom for a sheet). Keyboard focus
// stays inside; Escape and a click on the scrim close it with Rejected when it is dismissible.
// Closing gives the focus back to the control that had it.
class ModalOverlay : public QDialog {
    Q_OBJECT

  public:
    // `anchor` is any widget of the window to cover.
    explicit ModalOverlay(QWidget* anchor);
    ~ModalOverlay() override;

    void setDismissible(bool dismissible) { dismissible_ = dismissible; }
    bool isDismissible() const { return dismissible_; }
    QFrame* panel() const { return panel_; }

  protected:
    // Where the panel goes inside the covered area (in this widget's coordinates).
    virtual QRect panelGeometry(const QRect& area) const = 0;
    void placePanel();

    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void coverWindow();

    QPointer<QWidget> covered_;
    // The control that had the focus when the overlay opened; it gets it back on closing.
    QPointer<QWidget> returnFocus_;
    QPixmap backdrop_;
    // Grabbing the window sends it the moves and resizes it still had pending, which would ask for
    // another grab.
    bool covering_ = false;
    QFrame* panel_;
    bool dismissible_ = true;
};

// Opens the overlay and completes with its result once it has closed (Rejected when it is
// destroyed first). The caller keeps the overlay alive until then.
QCoro::Task<int> showModal(ModalOverlay& overlay);
// The same for any dialog (a file dialog, say): opened window-modal, its result once it closed.
QCoro::Task<int> openDialog(QDialog& dialog);

}  // namespace mirelo::ui
