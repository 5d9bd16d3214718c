#include "ui/widgets/rows_to_come.h"

#include <QApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

namespace mirelo::ui {
namespace {

// A row of one line of title and one of details, until a row is made to ask.
constexpr int kGuessedRowHeight = 64;

}  // namespace

RowsToCome::RowsToCome(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rowsToCome"));
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setFixedHeight(0);
    hide();
    check_.setSingleShot(true);
    check_.setInterval(0);
    connect(&check_, &QTimer::timeout, this, [this] {
        if (inReach()) {
            emit reached();
        }
    });
    // Tab moves the view to the focused row; a focus that lands near the end of the rows made
    // is one view ahead of them at most.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (area_ != nullptr && now != nullptr && area_->isAncestorOf(now)) {
            _check();
        }
    });
}

void RowsToCome::setPending(qsizetype rows, int rowHeight) {
    pending_ = std::max<qsizetype>(0, rows);
    // A widget is at most QWIDGETSIZE_MAX tall; no list here comes near it, but a guess must not
    // wrap round.
    const qint64 height = std::min<qint64>(static_cast<qint64>(pending_) * std::max(rowHeight, 1),
                                           QWIDGETSIZE_MAX / 2);
    setFixedHeight(static_cast<int>(height));
    setVisible(pending_ > 0);
    _check();
}

void RowsToCome::setPending(qsizetype rows, const QWidget* madeRow, int spacing) {
    if (learnedRowHeight_ == 0 && madeRow != nullptr) {
        learnedRowHeight_ = madeRow->sizeHint().height() + spacing;
    }
    setPending(rows, learnedRowHeight_ > 0 ? learnedRowHeight_ : kGuessedRowHeight);
}

bool RowsToCome::inReach() const {
    if (pending_ == 0 || area_ == nullptr || !isVisible() || area_->widget() == nullptr) {
        return false;
    }
    const int top = mapTo(area_->widget(), QPoint()).y();
    const int viewHeight = area_->viewport()->height();
    return top < area_->verticalScrollBar()->value() + 2 * viewHeight;
}

bool RowsToCome::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
            _watchScrollArea();
            _check();
            break;
        case QEvent::Move:
            _check();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

bool RowsToCome::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        _check();
    }
    return QWidget::eventFilter(watched, event);
}

void RowsToCome::_watchScrollArea() {
    QScrollArea* area = nullptr;
    for (QWidget* up = parentWidget(); up != nullptr && area == nullptr; up = up->parentWidget()) {
        area = qobject_cast<QScrollArea*>(up);
    }
    if (area == area_) {
        return;
    }
    if (area_ != nullptr) {
        area_->viewport()->removeEventFilter(this);
        disconnect(area_->verticalScrollBar(), nullptr, this, nullptr);
    }
    area_ = area;
    if (area_ != nullptr) {
        area_->viewport()->installEventFilter(this);
        connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this, &RowsToCome::_check);
    }
}

void RowsToCome::_check() {
    if (pending_ > 0) {
        check_.start();
    }
}

}  // namespace mirelo::ui
