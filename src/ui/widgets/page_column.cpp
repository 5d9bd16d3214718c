#include "ui/widgets/page_column.h"

#include <QEvent>
#include <QScrollArea>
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
    area.setWidgetResizable(true);
    area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area.setFocusPolicy(Qt::NoFocus);
    setStyleRole(*area.viewport(), "page");

    auto* content = new QWidget(&area);
    setStyleRole(*content, "pageContent");
    PageColumn column = makeCentredColumn(*content, maxWidth, padding);
    area.setWidget(content);
    return column;
}

}  // namespace mirelo::ui
