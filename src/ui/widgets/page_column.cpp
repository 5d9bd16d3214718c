#include "ui/widgets/page_column.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/theme/orvane_theme.h"

namespace mirelo::ui {
namespace {

// Keeps the column centred by widening the side margins of the host's layout.
class ColumnCentring final : public QObject {
  public:
    ColumnCentring(QWidget& host, QVBoxLayout& layout, int maxWidth, int padding)
        : QObject(&host), layout_(layout), maxWidth_(maxWidth), padding_(padding) {
        host.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const int width = static_cast<QWidget*>(watched)->width();
            const int side = qMax(padding_, (width - maxWidth_) / 2);
            const QMargins margins = layout_.contentsMargins();
            if (margins.left() != side) {
                layout_.setContentsMargins(side, margins.top(), side, margins.bottom());
            }
        }
        return false;
    }

  private:
    QVBoxLayout& layout_;
    int maxWidth_;
    int padding_;
};

// Sizes a scroll area's content to the width of its view and the height that width asks for.
// Qt's own resizing, for a content that is taller than the view, asks the height for each width
// from the view's down to the view's minus the scroll bar, one pixel at a time; every layout below
// keeps the height of one width only, so each of those questions laid out every row of a page
// again, and a page of thousands of rows stalled on every change. Here a page that needs the
// scroll bar is asked at that one width.
class ContentFit final : public QObject {
  public:
    ContentFit(QScrollArea& area, QWidget& content)
        : QObject(&area), area_(area), content_(content) {
        area.viewport()->installEventFilter(this);
        content.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if ((watched == area_.viewport() && event->type() == QEvent::Resize) ||
            (watched == &content_ && event->type() == QEvent::LayoutRequest)) {
            fit();
        }
        return false;
    }

  private:
    int heightAt(int width) const {
        const QLayout* layout = content_.layout();
        if (layout == nullptr) {
            return 0;
        }
        return layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                           : layout->totalSizeHint().height();
    }

    void fit() {
        const QSize view = area_.maximumViewportSize();
        const QScrollBar* bar = area_.verticalScrollBar();
        const int narrow = bar->isVisible() ? area_.viewport()->width()
                                            : qMax(0, view.width() - bar->sizeHint().width());
        int width = narrow;
        int height = heightAt(narrow);
        // Near the view's height the wider form may fit without the bar; far above it cannot.
        if (height <= view.height() + kSureToScroll) {
            const int wide = heightAt(view.width());
            if (wide <= view.height()) {
                width = view.width();
                height = wide;
            }
        }
        // A short page still fills the view, for its background and its bottom-aligned parts.
        const QSize size(width, qMax(height, view.height()));
        if (content_.size() != size) {
            content_.resize(size);
        }
    }

    static constexpr int kSureToScroll = 400;

    QScrollArea& area_;
    QWidget& content_;
};

// A scrolling page's content. ContentFit gives it its size, so it offers no size hint of its own:
// the scroll area asks for one on every change, and a layout's hint is its height at its natural
// width, which would lay out every row of a long page again at a width nobody uses.
class ScrollingContent final : public QWidget {
  public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return size(); }
    QSize minimumSizeHint() const override { return {}; }
};

}  // namespace

PageColumn makeCentredColumn(QWidget& host, int maxWidth, int padding) {
    auto* layout = new QVBoxLayout(&host);
    layout->setContentsMargins(padding, padding, padding, padding);
    layout->setSpacing(0);
    new ColumnCentring(host, *layout, maxWidth, padding);
    return {&host, layout};
}

PageColumn makeScrollingColumn(QScrollArea& area, int maxWidth, int padding) {
    setStyleRole(area, "page");
    area.setFrameShape(QFrame::NoFrame);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setFocusPolicy(Qt::NoFocus);
    setStyleRole(*area.viewport(), "page");

    auto* content = new ScrollingContent(&area);
    setStyleRole(*content, "pageContent");
    PageColumn column = makeCentredColumn(*content, maxWidth, padding);
    area.setWidget(content);
    new ContentFit(area, *content);
    return column;
}

}  // namespace mirelo::ui
