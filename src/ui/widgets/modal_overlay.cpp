#include "ui/widgets/modal_overlay.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <coroutine>

#include "ui/theme/opener_tracker.h"
#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {

ModalOverlay::ModalOverlay(QWidget* anchor)
    : QDialog(anchor != nullptr ? anchor->window() : nullptr, Qt::Dialog | Qt::FramelessWindowHint),
      covered_(anchor != nullptr ? anchor->window() : nullptr),
      panel_(new QFrame(this)) {
    setModal(true);
    if (covered_ != nullptr) {
        covered_->installEventFilter(this);
    }
}

ModalOverlay::~ModalOverlay() {
    // Hidden while still whole: closing a modal window sends events to the window it covered.
    if (covered_ != nullptr) {
        covered_->removeEventFilter(this);
    }
    hide();
}

void ModalOverlay::coverWindow() {
    if (covered_ == nullptr || covering_) {
        return;
    }
    const QScopedValueRollback<bool> covering(covering_, true);
    // The window behind is shown as it was when the overlay opened, dimmed; an opaque copy
    // needs no compositor, so it looks the same on every desktop.
    backdrop_ = covered_->grab();
    setGeometry(QRect(covered_->mapToGlobal(QPoint(0, 0)), covered_->size()));
}

void ModalOverlay::placePanel() {
    panel_->setGeometry(panelGeometry(rect()));
}

void ModalOverlay::showEvent(QShowEvent* event) {
    returnFocus_ = OpenerTracker::openerIn(covered_);
    coverWindow();
    placePanel();
    QDialog::showEvent(event);
}

void ModalOverlay::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (covered_ != nullptr && covered_->isVisible()) {
        covered_->activateWindow();
    }
    if (returnFocus_ != nullptr && returnFocus_->isVisible() && returnFocus_->isEnabled()) {
        returnFocus_->setFocus(Qt::OtherFocusReason);
    }
}

void ModalOverlay::resizeEvent(QResizeEvent* event) {
    placePanel();
    QDialog::resizeEvent(event);
}

void ModalOverlay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!backdrop_.isNull()) {
        painter.drawPixmap(rect(), backdrop_);
    } else {
        painter.fillRect(rect(), themeColor(colors::pageBackground));
    }
    painter.fillRect(rect(), themeColor(colors::scrim));
}

void ModalOverlay::mousePressEvent(QMouseEvent* event) {
    if (dismissible_ && !panel_->geometry().contains(event->position().toPoint())) {
        reject();
        return;
    }
    QDialog::mousePressEvent(event);
}

void ModalOverlay::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !dismissible_) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ModalOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == covered_ && isVisible() &&
        (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
        coverWindow();
    }
    return QDialog::eventFilter(watched, event);
}

namespace {

// Resumes the waiting coroutine from the event loop, never from inside the dialog's own
// signal, so the waiter may delete the dialog.
struct ModalResultAwaiter {
    QPointer<QDialog> overlay;
    int result = QDialog::Rejected;
    QMetaObject::Connection finished;
    QMetaObject::Connection destroyed;

    bool await_ready() const noexcept { return overlay.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        const auto resumeLater = [this, waiting](int value) {
            QObject::disconnect(finished);
            QObject::disconnect(destroyed);
            result = value;
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiting] { waiting.resume(); },
                Qt::QueuedConnection);
        };
        finished = QObject::connect(overlay, &QDialog::finished, resumeLater);
        destroyed = QObject::connect(overlay, &QObject::destroyed,
                                     [resumeLater] { resumeLater(QDialog::Rejected); });
    }

    int await_resume() const noexcept { return result; }
};

}  // namespace

QCoro::Task<int> showModal(ModalOverlay& overlay) {
    return openDialog(overlay);
}

QCoro::Task<int> openDialog(QDialog& dialog) {
    dialog.open();
    // A named awaiter: this compiler may destroy a temporary one twice across the suspension.
    ModalResultAwaiter awaiter{&dialog};
    const int result = co_await awaiter;
    co_return result;
}

}  // namespace mirelo::ui
