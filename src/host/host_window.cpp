#include "host/host_window.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include "host/platform.h"

namespace mirelo::host {
namespace {

// The sizes title bars and task switchers draw a window's own icon at; every size is decoded and
// handed to the window system at start, and larger ones come from the installed icon theme.
constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128};

QIcon programIcon() {
    QIcon icon;
    for (const int size : kIconSizes) {
        icon.addFile(QStringLiteral(":/host/icon/%1x%1/apps/com.orvane.mirelo.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace

HostWindow::HostWindow(std::unique_ptr<QWidget> content) : content_(content.release()) {
    setObjectName(QStringLiteral("hostWindow"));
    setWindowTitle(QString::fromLatin1(kTitle));
    // Windows takes the icon from the program's resources; elsewhere the window carries it.
    setWindowIcon(programIcon());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(content_);
    move(kOrigin);
    resize(kSize);
}

bool HostWindow::showAfterFirstFrame() {
    // The native window exists from here on, still hidden, so it gets its look before it shows.
    const auto window = static_cast<platform::NativeWindow>(winId());
    if (window == 0) {
        return false;
    }
    platform::applyTitleBarTheme(window);
    platform::applyProgramIcon(window);
    fitFrameToPlan();
    // Showing polishes and lays the content out before the window maps, so the first paint is
    // the real frame; an off-screen render beforehand only cost start-up time.
    show();
    return true;
}

QRect HostWindow::plannedFrame(const QRect& available) {
    QRect frame(kOrigin, kSize);
    if (!available.isValid()) {
        return frame;
    }
    // Inside the screen's free area (no panel or task bar over it), shrunk where it would stick
    // out.
    frame.moveTopLeft(
        QPoint(qMax(frame.left(), available.left()), qMax(frame.top(), available.top())));
    return frame.intersected(available);
}

void HostWindow::fitFrameToPlan() {
    const QMargins frame = windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
    if (placed_ && frame == placedWithFrame_) {
        return;
    }
    placed_ = true;
    placedWithFrame_ = frame;
    const QScreen* screen = QGuiApplication::screenAt(kOrigin);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect();
    setGeometry(plannedFrame(available).marginsRemoved(frame));
}

bool HostWindow::event(QEvent* event) {
    // Some window managers add the frame only once the window is on screen; until a frame is
    // known, each move or resize may be the one that brings it.
    const bool mayBringFrame = event->type() == QEvent::Move || event->type() == QEvent::Resize;
    if (mayBringFrame && placed_ && placedWithFrame_.isNull()) {
        fitFrameToPlan();
    }
    return QWidget::event(event);
}

void HostWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    emit closed();
}

bool HostWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
    if (platform::isColourisationChange(message)) {
        platform::applyTitleBarTheme(static_cast<platform::NativeWindow>(winId()));
    }
    return QWidget::nativeEvent(eventType, message, result);
}

}  // namespace mirelo::host
