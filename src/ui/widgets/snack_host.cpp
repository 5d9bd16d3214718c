#include "ui/widgets/snack_host.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QtDebug>
#include <utility>

#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// The pause between one message leaving and the next arriving, so they read as two.
constexpr int kGapBetweenMessagesMs = 200;
// A message with an action stays this many times longer.
constexpr int kActionDurationFactor = 2;
constexpr const char* kAlertProperty = "mireloAlert";

// The bar reads as an alert whose name is its message: screen readers speak an alert when it
// appears.
class AlertAccessible final : public QAccessibleWidget {
  public:
    explicit AlertAccessible(QWidget* bar) : QAccessibleWidget(bar, QAccessible::AlertMessage) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return widget()->accessibleName();
        }
        return QAccessibleWidget::text(kind);
    }
};

QAccessibleInterface* alertAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("QFrame") && object->property(kAlertProperty).toBool()) {
        return new AlertAccessible(static_cast<QWidget*>(object));
    }
    return nullptr;
}

void installAlertAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(alertAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

// Where the bar lives: beside a stack of pages rather than inside it, as a stack shows only its
// pages to assistive technology.
QWidget& barParentFor(QWidget& surface) {
    if (qobject_cast<QStackedWidget*>(&surface) != nullptr && surface.parentWidget() != nullptr) {
        return *surface.parentWidget();
    }
    return surface;
}

// Whether a message bar over `widget` would hide what the person needs next: the control with
// the focus counts more than a page's main action.
bool isMainAction(const QWidget& widget) {
    if (qobject_cast<const BusyButton*>(&widget) != nullptr) {
        return true;
    }
    if (qobject_cast<const QPushButton*>(&widget) == nullptr) {
        return false;
    }
    const QString role = widget.property("role").toString();
    return role == QLatin1String("filled") || role == QLatin1String("danger");
}

// What covering `area` (in the surface's coordinates) would hide: 2 for the focused control, 1
// for each main action in sight.
int coverCost(QWidget& surface, const QRect& area) {
    const auto covers = [&surface, &area](const QWidget* widget) {
        if (widget == nullptr || !widget->isVisible() || !surface.isAncestorOf(widget)) {
            return false;
        }
        const QRect shown = widget->visibleRegion().boundingRect();
        if (shown.isEmpty()) {
            return false;
        }
        return QRect(widget->mapTo(&surface, shown.topLeft()), shown.size()).intersects(area);
    };
    int cost = covers(QApplication::focusWidget()) ? 2 : 0;
    for (const QPushButton* button : surface.findChildren<QPushButton*>()) {
        if (button != QApplication::focusWidget() && isMainAction(*button) && covers(button)) {
            ++cost;
        }
    }
    return cost;
}

}  // namespace

SnackHost::SnackHost(QWidget& surface)
    : QObject(&surface),
      surface_(surface),
      bar_(new QFrame(&barParentFor(surface))),
      text_(new TextLabel(bar_)),
      action_(new QPushButton(bar_)),
      duration_(metrics::snackDurationMs) {
    installAlertAccessibility();
    setObjectName(QStringLiteral("snackHost"));
    bar_->setObjectName(QStringLiteral("snackBar"));
    bar_->setProperty(kAlertProperty, true);
    setStyleRole(*bar_, "snack");
    setStyleRole(*text_, "snackText");
    text_->setObjectName(QStringLiteral("snackText"));
    text_->setWordWrap(true);
    text_->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(bar_);
    layout->setContentsMargins(metrics::spaceXl, metrics::spaceLgXl, metrics::spaceXl,
                               metrics::spaceLgXl);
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
    // The focus, or another page of a stack, may bring a control under the bar: it moves aside,
    // on the next turn, as the focus also moves while widgets are being destroyed.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (now == action_ && old != nullptr && old != action_) {
            focusBeforeAction_ = old;
        }
        placeLater();
    });
    if (auto* pages = qobject_cast<QStackedWidget*>(&surface)) {
        connect(pages, &QStackedWidget::currentChanged, this, &SnackHost::placeLater);
    }
}

SnackHost::~SnackHost() {
    qApp->removeEventFilter(this);
    delete bar_.data();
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
    return bar_ != nullptr && bar_->isVisible() ? text_->text() : QString();
}

QWidget* SnackHost::bar() const {
    return bar_ != nullptr && bar_->isVisible() ? bar_.data() : nullptr;
}

void SnackHost::showNext() {
    busy_ = !pending_.isEmpty() && bar_ != nullptr;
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
    // While it shows, a control that a layout moves under the bar makes it move aside too.
    qApp->installEventFilter(this);
    // Showing an alert is what screen readers speak; the event says it in so many words too.
    QAccessibleEvent announcement(bar_, QAccessible::Alert);
    QAccessible::updateAccessibility(&announcement);
    timer_.start(currentAction_ ? duration_ * kActionDurationFactor : duration_);
}

void SnackHost::dismiss() {
    if (bar_ != nullptr) {
        // A focused action button is leaving: the keyboard goes back to where it came from, or
        // to the window rather than nowhere.
        const bool hadFocus = action_->hasFocus();
        currentAction_ = nullptr;
        bar_->hide();
        qApp->removeEventFilter(this);
        if (hadFocus) {
            QWidget* back = focusBeforeAction_;
            if (back != nullptr && back->isVisible() && back->isEnabled()) {
                back->setFocus(Qt::OtherFocusReason);
            } else {
                surface_.setFocus();
            }
        }
        focusBeforeAction_ = nullptr;
    }
    // Busy until the gap has passed, so a message asked for meanwhile still waits its turn.
    QTimer::singleShot(kGapBetweenMessagesMs, this, &SnackHost::showNext);
}

void SnackHost::place() {
    const int width = qMin(surface_.width() - 2 * metrics::snackMargin, metrics::snackMaxWidth);
    const int height = bar_->layout()->hasHeightForWidth()
                           ? bar_->layout()->totalHeightForWidth(width)
                           : bar_->sizeHint().height();
    const int left = (surface_.width() - width) / 2;
    const QRect bottom(left, surface_.height() - metrics::snackMargin - height, width, height);
    const QRect top(left, metrics::snackMargin, width, height);
    const QRect chosen = coverCost(surface_, top) < coverCost(surface_, bottom) ? top : bottom;
    QWidget* parent = bar_->parentWidget();
    bar_->setGeometry(QRect(surface_.mapTo(parent, chosen.topLeft()), chosen.size()));
}

void SnackHost::placeLater() {
    if (placePending_) {
        return;
    }
    placePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            placePending_ = false;
            if (bar_ != nullptr && bar_->isVisible()) {
                place();
            }
        },
        Qt::QueuedConnection);
}

bool SnackHost::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Resize && type != QEvent::Move && type != QEvent::Show) {
        return false;
    }
    if (bar_ == nullptr || !bar_->isVisible()) {
        return false;
    }
    if (watched == &surface_) {
        place();
    } else if (auto* widget = qobject_cast<QWidget*>(watched);
               widget != nullptr && surface_.isAncestorOf(widget) && !bar_->isAncestorOf(widget) &&
               widget != bar_) {
        placeLater();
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
