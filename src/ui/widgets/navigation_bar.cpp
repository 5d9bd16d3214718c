/*
 * Draws a row of icon-and-label buttons, keeps one of them selected, and presents them to
 * assistive technology as a list of page tabs. The button group holds the selection, and its ids
 * are positions in destinations_, so a group id and a bar index mean the same button. A click
 * travels through the group's idClicked to currentIndexChanged, while setCurrentIndex() moves the
 * checked state without that signal. Tab is handled at both ends: a destination hands arriving
 * focus to the selected one, and the bar carries departing focus past all of its buttons.
 */
#include "ui/widgets/navigation_bar.h"

#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLinearGradient>
#include <QPainter>

#include "ui/theme/focus_mark.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"

namespace mirelo::ui {
namespace {

// A destination is a page tab to a screen reader, the selected one marked as such; the bar is
// their list.
class DestinationAccessible final : public QAccessibleWidget {
  public:
    explicit DestinationAccessible(NavigationDestination* destination)
        : QAccessibleWidget(destination, QAccessible::PageTab) {
        addControllingSignal(QStringLiteral("clicked(bool)"));
    }

    QString text(QAccessible::Text kind) const override {
        const auto* destination = static_cast<NavigationDestination*>(widget());
        if (kind == QAccessible::Name) {
            return destination->accessibleName().isEmpty() ? destination->text()
                                                           : destination->accessibleName();
        }
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        const auto* destination = static_cast<NavigationDestination*>(widget());
        // The button's checked state is reported as selection, and both check flags are held at
        // false so that a tab is not announced as a check box too.
        state.selectable = true;
        state.selected = destination->isChecked();
        state.checkable = false;
        state.checked = false;
        return state;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& name) override {
        // click() rather than setChecked(): it takes the route of a mouse click, so the group
        // emits idClicked and the bar reports the index.
        if (name == pressAction() && widget()->isEnabled()) {
            static_cast<NavigationDestination*>(widget())->click();
        }
    }
};

// Qt passes in class names as the meta-object spells them, namespace included. Renaming either
// class means changing its string here too; the compiler will not notice, and the class would lose
// its tab role.
QAccessibleInterface* navigationAccessible(const QString& className, QObject* object) {
    if (className == QLatin1String("mirelo::ui::NavigationDestination")) {
        return new DestinationAccessible(static_cast<NavigationDestination*>(object));
    }
    if (className == QLatin1String("mirelo::ui::NavigationBar")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::PageTabList);
    }
    return nullptr;
}

void installNavigationAccessibility() {
    // The static is initialised once, so the factory is installed a single time however many bars
    // are built.
    static const bool installed = [] {
        QAccessible::installFactory(navigationAccessible);
        return true;
    }();
    Q_UNUSED(installed);
}

constexpr int kIndicatorTop = 12;
constexpr int kLabelGap = 4;
constexpr int kShadowHeight = 3;

}  // namespace

NavigationDestination::NavigationDestination(const QIcon& icon, QWidget* parent)
    : QAbstractButton(parent) {
    setIcon(icon);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // Makes Qt repaint when the pointer enters or leaves, which the underMouse() layer in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
    // The mark rings the indicator pill, inside the destination.
    setPaintsOwnFocusMark(*this);
}

// Tab and Shift+Tab enter the bar at the selected destination, as with any group of tabs; the
// arrow keys move along it.
void NavigationDestination::focusInEvent(QFocusEvent* event) {
    const bool tabbing =
        event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
    // The reason is passed on with the focus. The selected destination then finds itself selected
    // and keeps it, so there is one hand-over at most. Focus from a mouse click stays where it
    // landed.
    QAbstractButton* selected = group() != nullptr ? group()->checkedButton() : nullptr;
    if (tabbing && selected != nullptr && selected != this) {
        selected->setFocus(event->reason());
        return;
    }
    QAbstractButton::focusInEvent(event);
}

// Prefers 8 pixels to spare on either side of the pill; minimumSizeHint() lets the layout squeeze
// that down to the pill itself.
QSize NavigationDestination::sizeHint() const {
    return {metrics::navigationIndicatorWidth + 16, metrics::navigationBarHeight};
}

QSize NavigationDestination::minimumSizeHint() const {
    return {metrics::navigationIndicatorWidth, metrics::navigationBarHeight};
}

void NavigationDestination::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred across the width: in a destination 100 wide, a pill of 64 would start at (100 - 64)
    // / 2 = 18. Dividing by 2.0 keeps the half pixel of an odd remainder.
    const QRectF indicator((width() - metrics::navigationIndicatorWidth) / 2.0, kIndicatorTop,
                           metrics::navigationIndicatorWidth, metrics::navigationIndicatorHeight);
    const qreal radius = metrics::navigationIndicatorHeight / 2.0;
    painter.setPen(Qt::NoPen);
    if (isChecked()) {
        painter.setBrush(themeColor(colors::primaryContainer));
        painter.drawRoundedRect(indicator, radius, radius);
    }
    if (underMouse() || isDown()) {
        QColor layer = themeColor(colors::onSurface);
        // A press tints at 12% and wins over hover at 8%. The layer lies over the selected fill,
        // so a selected destination reacts as well.
        layer.setAlphaF(isDown() ? 0.12F : 0.08F);
        painter.setBrush(layer);
        painter.drawRoundedRect(indicator, radius, radius);
    }
    if (showsFocusMark(*this)) {
        // The rectangle and its corner radius grow by the same amount, which keeps the ring
        // parallel to the pill.
        constexpr int outset = metrics::focusMarkOffset + metrics::focusMarkWidth;
        paintFocusMark(painter, indicator.adjusted(-outset, -outset, outset, outset),
                       radius + outset);
    }

    const int iconSize = metrics::iconSize;
    const QRect iconRect(qRound(indicator.center().x()) - iconSize / 2,
                         qRound(indicator.center().y()) - iconSize / 2, iconSize, iconSize);
    icon().paint(&painter, iconRect, Qt::AlignCenter, QIcon::Normal,
                 isChecked() ? QIcon::On : QIcon::Off);

    const QFont labelFont = themeFont(TextStyle::labelMedium, isChecked() ? 700 : 500);
    painter.setFont(labelFont);
    painter.setPen(themeColor(isChecked() ? colors::onPrimaryContainer : colors::mutedText));
    const QFontMetrics metrics(labelFont);
    // QRectF::bottom() is top plus height, so a pill 32 high would put the label at 12 + 32 + 4 =
    // 48. Text wider than this rectangle ends in an ellipsis.
    const QRect labelRect(2, qRound(indicator.bottom()) + kLabelGap, width() - 4, metrics.height());
    painter.drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(text(), Qt::ElideRight, labelRect.width()));
}

NavigationBar::NavigationBar(QWidget* parent) : QWidget(parent), group_(new QButtonGroup(this)) {
    installNavigationAccessibility();
    setObjectName(QStringLiteral("navigationBar"));
    // The shadow strip is extra height on top. The layout's top margin and paintEvent() set aside
    // the same kShadowHeight, so the destinations never lie under it.
    setFixedHeight(metrics::navigationBarHeight + kShadowHeight);
    group_->setExclusive(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(metrics::spaceMd, kShadowHeight, metrics::spaceMd, 0);
    layout->setSpacing(metrics::spaceMd);
    // Clicking the destination that is already selected emits its index again, so listeners must
    // accept repeats.
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int index) { emit currentIndexChanged(index); });
}

void NavigationBar::addDestination(const QIcon& icon, const QString& objectName) {
    auto* destination = new NavigationDestination(icon, this);
    destination->setObjectName(objectName);
    // The size before the append is the new button's position: the first gets id 0, the second 1.
    // Appending earlier would shift every id by one.
    group_->addButton(destination, static_cast<int>(destinations_.size()));
    layout()->addWidget(destination);
    destinations_.append(destination);
    // toggled fires for the destination that loses the selection as well as the one that gains it,
    // whether by click or by code. The event says which flag changed; its value comes from
    // state().
    connect(destination, &QAbstractButton::toggled, destination, [destination] {
        QAccessible::State changed;
        changed.selected = true;
        QAccessibleStateChangeEvent event(destination, changed);
        QAccessible::updateAccessibility(&event);
    });
    if (destinations_.size() == 1) {
        destination->setChecked(true);
    }
}

void NavigationBar::setLabels(const QStringList& labels) {
    // Stops at the shorter list: surplus labels are ignored, and destinations without one keep
    // their text.
    for (qsizetype i = 0; i < destinations_.size() && i < labels.size(); ++i) {
        destinations_.at(i)->setText(labels.at(i));
        destinations_.at(i)->setAccessibleName(labels.at(i));
    }
}

void NavigationBar::setCurrentIndex(int index) {
    // An index with no button gives null and leaves the selection as it is.
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
    }
}

int NavigationBar::currentIndex() const {
    // The group answers -1 while nothing is checked, as in a bar without destinations.
    return group_->checkedId();
}

void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect().adjusted(0, kShadowHeight, 0, 0), themeColor(colors::surface));
    // Raised one step above the page: a soft shadow along the top edge.
    QLinearGradient shadow(0, 0, 0, kShadowHeight);
    // Both stops share one colour and differ in alpha alone, from clear at the top to 10% where
    // the surface begins.
    QColor dark = themeColor(colors::onSurface);
    dark.setAlphaF(0.0F);
    shadow.setColorAt(0, dark);
    dark.setAlphaF(0.10F);
    shadow.setColorAt(1, dark);
    painter.fillRect(QRect(0, 0, width(), kShadowHeight), shadow);
}

bool NavigationBar::focusNextPrevChild(bool next) {
    if (destinations_.isEmpty()) {
        return QWidget::focusNextPrevChild(next);
    }
    // A destination's Tab arrives here because QWidget passes it up to the parent. The search
    // starts at the far edge in the direction of travel: in the chain A, N0, N1, N2, B, Tab on N0
    // starts from N2 and reaches B, and Shift+Tab on N2 starts from N0 and reaches A.
    QWidget* const edge = next ? destinations_.last() : destinations_.first();
    for (QWidget* widget = edge;;) {
        widget = next ? widget->nextInFocusChain() : widget->previousInFocusChain();
        // The focus chain is a ring, so meeting the edge again means that nothing outside the bar
        // can take the focus.
        if (widget == edge) {
            return false;
        }
        const bool ours = destinations_.contains(qobject_cast<NavigationDestination*>(widget));
        if (!ours && widget->window() == window() && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->isVisible() && widget->isEnabled() && widget->focusProxy() == nullptr) {
            widget->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
}

void NavigationBar::moveToEndOfTabOrder() {
    // The window heads the ring, so the widget before it is the last in Tab order. Destinations
    // already at the tail are skipped to find the last other widget, and the whole bar is chained
    // after it: N0, N1, P becomes P, N0, N1.
    QWidget* previous = window()->previousInFocusChain();
    while (destinations_.contains(qobject_cast<NavigationDestination*>(previous))) {
        previous = previous->previousInFocusChain();
    }
    for (NavigationDestination* destination : destinations_) {
        if (previous != destination) {
            QWidget::setTabOrder(previous, destination);
        }
        previous = destination;
    }
}

}  // namespace mirelo::ui
