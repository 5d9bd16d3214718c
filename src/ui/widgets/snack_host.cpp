#include "ui/widgets/snack_host.h"

#include <QAccessible>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QtDebug>
#include <utility>

#include "ui/theme/orvane_theme.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// The pause between one message leaving and the next arriving, so they read as two.
constexpr int kGapBetweenMessagesMs = 200;
// A message with an action stays this many times longer.
constexpr int kActionDurationFactor = 2;

}  // namespace

SnackHost::SnackHost(QWidget& surface)
    : QObject(&surface),
      surface_(surface),
      bar_(new QFrame(&surface)),
      text_(new TextLabel(bar_)),
      action_(new QPushButton(bar_)),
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
    layout->addWidget(text_, 1);
    action_->setObjectName(QStringLiteral("snackAction"));
    setStyleRole(*action_, "snackAction");
    action_->setCursor(Qt::PointingHandCursor);
    action_->hide();
    layout->addWidget(action_, 0, Qt::AlignVCenter);
    connect(action_, &QPushButton::clicked, this, &SnackHost::runAction);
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
    show(text, QString(), {});
}

void SnackHost::show(const QString& text, const QString& actionText, std::function<void()> action) {
    pending_.append(Message{.text = text, .actionText = actionText, .action = std::move(action)});
    if (!busy_) {
        showNext();
    }
}

QStringList SnackHost::pending() const {
    QStringList texts;
    for (const Message& message : pending_) {
        texts.append(message.text);
    }
    return texts;
}

void SnackHost::runAction() {
    std::function<void()> action = std::exchange(currentAction_, nullptr);
    timer_.stop();
    dismiss();
    if (action) {
        action();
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
    Message message = pending_.takeFirst();
    text_->setText(message.text);
    currentAction_ = std::move(message.action);
    action_->setText(message.actionText);
    action_->setVisible(currentAction_ != nullptr);
    bar_->setAccessibleName(text_->text());
    place();
    bar_->show();
    bar_->raise();
    QAccessibleEvent announcement(bar_, QAccessible::Alert);
    QAccessible::updateAccessibility(&announcement);
    timer_.start(currentAction_ ? duration_ * kActionDurationFactor : duration_);
}

void SnackHost::dismiss() {
    // A focused action button is leaving: focus goes back to the window rather than nowhere.
    const bool hadFocus = action_->hasFocus();
    currentAction_ = nullptr;
    bar_->hide();
    if (hadFocus) {
        surface_.setFocus();
    }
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

void showAppSnack(QWidget* context, const QString& text, const QString& actionText,
                  std::function<void()> action) {
    if (SnackHost* host = SnackHost::find(context)) {
        host->show(text, actionText, std::move(action));
        return;
    }
    qWarning("No message bar host for: %s", qPrintable(text));
}

}  // namespace mirelo::ui
