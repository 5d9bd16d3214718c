#include "ui/widgets/snack_host.h"

#include <QAccessible>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QtDebug>

#include "ui/theme/orvane_theme.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// The pause between one message leaving and the next arriving, so they read as two.
constexpr int kGapBetweenMessagesMs = 200;

}  // namespace

SnackHost::SnackHost(QWidget& surface)
    : QObject(&surface),
      surface_(surface),
      bar_(new QFrame(&surface)),
      text_(new TextLabel(bar_)),
      duration_(metrics::snackDurationMs) {
    setObjectName(QStringLiteral("snackHost"));
    bar_->setObjectName(QStringLiteral("snackBar"));
    setStyleRole(*bar_, "snack");
    setStyleRole(*text_, "snackText");
    text_->setObjectName(QStringLiteral("snackText"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(bar_);
    layout->setContentsMargins(16, 14, 16, 14);
    layout->addWidget(text_);
    bar_->hide();

    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &SnackHost::dismiss);
    surface_.installEventFilter(this);
}

SnackHost* SnackHost::find(QWidget* widget) {
    for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (auto* host = at->findChild<SnackHost*>(QString(), Qt::FindDirectChildrenOnly)) {
            return host;
        }
    }
    return nullptr;
}

void SnackHost::show(const QString& text) {
    pending_.append(text);
    if (!busy_) {
        showNext();
    }
}

QString SnackHost::currentText() const {
    return bar_->isVisible() ? text_->text() : QString();
}

void SnackHost::showNext() {
    busy_ = !pending_.isEmpty();
    if (!busy_) {
        return;
    }
    text_->setText(pending_.takeFirst());
    bar_->setAccessibleName(text_->text());
    place();
    bar_->show();
    bar_->raise();
    QAccessibleEvent announcement(bar_, QAccessible::Alert);
    QAccessible::updateAccessibility(&announcement);
    timer_.start(duration_);
}

void SnackHost::dismiss() {
    bar_->hide();
    // Busy until the gap has passed, so a message asked for meanwhile still waits its turn.
    QTimer::singleShot(kGapBetweenMessagesMs, this, &SnackHost::showNext);
}

void SnackHost::place() {
    const int width = qMin(surface_.width() - 2 * metrics::snackMargin, metrics::snackMaxWidth);
    const int height = bar_->layout()->hasHeightForWidth()
                           ? bar_->layout()->totalHeightForWidth(width)
                           : bar_->sizeHint().height();
    bar_->setGeometry((surface_.width() - width) / 2,
                      surface_.height() - metrics::snackMargin - height, width, height);
}

bool SnackHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &surface_ && event->type() == QEvent::Resize && bar_->isVisible()) {
        place();
    }
    return false;
}

void showAppSnack(QWidget* context, const QString& text) {
    if (SnackHost* host = SnackHost::find(context)) {
        host->show(text);
        return;
    }
    qWarning("No message bar host for: %s", qPrintable(text));
}

}  // namespace mirelo::ui
