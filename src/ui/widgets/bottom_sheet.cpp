/*
 * Puts a drag handle above a scroll area in the overlay's panel and places that panel at the
 * bottom of the area it is given. Parts added to body() land in the scrolled content widget.
 * panelGeometry() adds up the same handle and margins that the constructor lays out, so the two
 * must change together.
 */
#include "ui/widgets/bottom_sheet.h"

#include <QFrame>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"

namespace mirelo::ui {
namespace {

constexpr int kHandleWidth = 32;
constexpr int kHandleHeight = 4;
constexpr int kHandleMargin = 16;
// The rest of the area's height stays free above the sheet.
constexpr double kMaxHeightShare = 0.9;

class DragHandle final : public QWidget {
  public:
    explicit DragHandle(QWidget* parent) : QWidget(parent) {
        setFixedSize(kHandleWidth, kHandleHeight);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor color = themeColor(colors::onSurfaceVariant);
        color.setAlphaF(0.4F);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // A radius of half the height makes the ends fully round.
        painter.drawRoundedRect(QRectF(rect()), kHandleHeight / 2.0, kHandleHeight / 2.0);
    }
};

}  // namespace

// Each member is built on the one before it, so their order in the class matters.
BottomSheet::BottomSheet(QWidget* anchor)
    : ModalOverlay(anchor),
      scroll_(new QScrollArea(panel())),
      content_(new QWidget(scroll_)),
      body_(new QVBoxLayout(content_)) {
    setStyleRole(*panel(), "sheetPanel");
    // The scroll area, its viewport and the content are separate widgets, so each gets the role.
    setStyleRole(*scroll_, "sheetScroll");
    setStyleRole(*scroll_->viewport(), "sheetScroll");
    setStyleRole(*content_, "sheetScroll");
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, so wrapped text breaks to fit instead of needing a
    // horizontal scroll bar.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes to the controls inside, not to the scroll area itself.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(content_);
    // No top margin: the panel layout's spacing already separates the content from the handle.
    body_->setContentsMargins(metrics::dialogPadding, 0, metrics::dialogPadding,
                              metrics::dialogPadding);
    body_->setSpacing(metrics::spaceLg);

    auto* layout = new QVBoxLayout(panel());
    layout->setContentsMargins(0, kHandleMargin, 0, 0);
    layout->setSpacing(kHandleMargin);
    layout->addWidget(new DragHandle(panel()), 0, Qt::AlignHCenter);
    layout->addWidget(scroll_, 1);
}

QRect BottomSheet::panelGeometry(const QRect& area) const {
    const int width = qMin(area.width(), metrics::sheetMaxWidth);
    // Wrapped text is taller in a narrower sheet, so its height is asked for at the final width.
    // Both totals include the body's margins.
    const int contentHeight = body_->hasHeightForWidth() ? body_->totalHeightForWidth(width)
                                                         : body_->totalSizeHint().height();
    const int wanted = kHandleMargin + kHandleHeight + kHandleMargin + contentHeight;
    // In an area 800 high the sheet stops at 720, and the content scrolls beyond that.
    const int height = qMin(wanted, static_cast<int>(area.height() * kMaxHeightShare));
    // QRect::bottom() is the last row inside the area, so the + 1 makes the sheet end exactly on
    // it.
    return QRect(area.center().x() - width / 2 + 1, area.bottom() - height + 1, width, height);
}

}  // namespace mirelo::ui
