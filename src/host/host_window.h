#pragma once

#include <QPoint>
#include <QSize>
#include <QWidget>
#include <memory>

namespace mirelo::host {

// The program's one top-level window: it holds the app's root and keeps the title bar in the
// user's theme.
class HostWindow final : public QWidget {
    Q_OBJECT

  public:
    static constexpr const char* kTitle = "mirelo_apk";
    // The outer rectangle, frame included, in logical pixels.
    static constexpr QPoint kOrigin{10, 10};
    static constexpr QSize kSize{1280, 720};

    explicit HostWindow(std::unique_ptr<QWidget> content);

    // Draws the content's first frame, then shows the window: it never appears empty. False when
    // the system gives no native window.
    bool showAfterFirstFrame();

    // The outer rectangle planned for a screen whose free area is `available` (invalid: none
    // known).
    static QRect plannedFrame(const QRect& available);

  signals:
    void closed();

  protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

  private:
    // Places the window so that its frame fills the planned rectangle; again when the frame's size
    // changes from what it was placed with.
    void fitFrameToPlan();

    QWidget* content_;
    bool placed_ = false;
    QMargins placedWithFrame_;
};

}  // namespace mirelo::host
