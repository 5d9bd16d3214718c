/*
 * Swaps a button's icon for a turning spinner and disables the button while an operation runs,
 * then restores both the icon and the focus. The button and its icon engine share one step
 * counter: the timer raises it and asks for a repaint, and the engine reads it when the style
 * paints the icon. The timer runs only while the button is busy.
 */
#include "ui/widgets/busy_button.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/spinner.h"

namespace mirelo::ui {
namespace {

constexpr qreal kStrokeRatio = 0.14;

// Paints the spinner's current frame wherever the style draws the button's icon.
class SpinnerIconEngine final : public QIconEngine {
  public:
    SpinnerIconEngine(std::shared_ptr<int> step, QColor color)
        : step_(std::move(step)), color_(color) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        // The stroke follows the icon's size but never gets thinner than 1.5: an icon 18 wide gets
        // 2.52, one 10 wide gets 1.5 instead of 1.4.
        paintSpinnerFrame(*painter, rect, *step_, qMax(1.5, rect.width() * kStrokeRatio), color_,
                          Qt::transparent);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        QPixmap frame(size * scale);
        // Set before painting starts, so the painter works in logical units: a size of 18 at scale
        // 2 gives 36 pixels, still painted as 18.
        frame.setDevicePixelRatio(scale);
        frame.fill(Qt::transparent);
        QPainter painter(&frame);
        paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        return frame;
    }

    // A clone shares the counter, so a copy of the icon keeps turning too.
    QIconEngine* clone() const override { return new SpinnerIconEngine(step_, color_); }
    QString key() const override { return QStringLiteral("mirelo-spinner"); }
    bool isNull() override { return false; }

  private:
    std::shared_ptr<int> step_;
    QColor color_;
};

}  // namespace

BusyButton::BusyButton(ButtonKind kind, const QString& text, QWidget* parent)
    : QPushButton(text, parent), step_(std::make_shared<int>(0)) {
    styleButton(*this, kind);
    frames_.setInterval(Spinner::kFrameMs);
    connect(&frames_, &QTimer::timeout, this, [this] {
        ++*step_;
        update();
    });
}

// While busy the icon is only stored; setBusy(false) shows it.
void BusyButton::setIdleIcon(const QIcon& icon) {
    idleIcon_ = icon;
    if (!busy_) {
        setIcon(idleIcon_);
    }
}

void BusyButton::setBusy(bool busy) {
    // A repeated call must not overwrite the remembered focus or restart the spinner.
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    if (busy_) {
        // Both are read before disabling, which takes the focus away.
        hadFocus_ = hasFocus();
        hadKeyboardFocus_ = showsFocusMark(*this);
        setEnabled(false);
        // Where the focus went because of the disabling, to compare with when the wait ends.
        focusMovedTo_ = QApplication::focusWidget();
        *step_ = 0;
        // On the disabled surface the primary colour still reads as motion.
        setIcon(QIcon(new SpinnerIconEngine(step_, themeColor(colors::primary))));
        frames_.start();
    } else {
        frames_.stop();
        setIcon(idleIcon_);
        // Has to come before setFocus(), since a disabled widget cannot take the focus.
        setEnabled(true);
        const QWidget* focused = QApplication::focusWidget();
        // Takes the focus back only if nobody has moved it since. The tab reason is used when the
        // focus mark was showing before.
        if (hadFocus_ && (focused == nullptr || focused == focusMovedTo_)) {
            setFocus(hadKeyboardFocus_ ? Qt::TabFocusReason : Qt::OtherFocusReason);
        }
        hadFocus_ = false;
    }
}

}  // namespace mirelo::ui
