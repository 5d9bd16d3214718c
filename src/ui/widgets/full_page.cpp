/*
 * Builds a page from a fixed-height bar, holding a back button and a one-line title, above a body
 * that takes the remaining height. The back button and two keyboard shortcuts all lead to
 * backRequested; the page does not close itself but leaves that to whoever listens. The body sits
 * in a holder widget, which gives the message host and the shadow something to lie on besides the
 * body itself. Interface texts are set in refresh(), which runs again when the language may have
 * changed, while the title stays as last given to setTitle().
 */
#include "ui/widgets/full_page.h"

#include <QAbstractScrollArea>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/language_texts.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/edge_shadow.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/icon_button.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {

FullPage::FullPage(const KitScope& scope, QWidget* body, const QString& title, QWidget* parent)
    : QWidget(parent),
      texts_(scope.texts),
      back_(new IconButton(scope.assets.icon(QStringLiteral("arrow_back"), colors::onSurface))),
      title_(new ElidedLabel(1)),
      body_(body) {
    setObjectName(QStringLiteral("fullPage"));
    setStyleRole(*this, "page");

    auto* bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("fullPageBar"));
    setStyleRole(*bar, "appBar");
    bar->setFixedHeight(metrics::appBarHeight);
    // The button and the title were created without a parent, before the bar existed; from here
    // the bar owns them.
    back_->setParent(bar);
    back_->setObjectName(QStringLiteral("backButton"));
    title_->setParent(bar);
    title_->setObjectName(QStringLiteral("fullPageTitle"));
    title_->setFont(themeFont(TextStyle::titleLarge));
    title_->setTextColor(themeColor(colors::onSurface));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(metrics::spaceXs, 0, metrics::spaceXl, 0);
    barLayout->setSpacing(metrics::spaceMd);
    barLayout->addWidget(back_);
    barLayout->addWidget(title_, 1);

    // The body keeps its own message bar, shown above the page rather than under it.
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("fullPageBody"));
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(body_);
    new SnackHost(*holder);
    auto* shadow = new EdgeShadow(*holder);
    // The page starts unscrolled, so there is no shadow yet. With a body that is not a scroll area
    // it stays hidden.
    shadow->hide();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(body_)) {
        // The bar is raised only while the page has scrolled under it.
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, shadow, [shadow](int value) {
            shadow->setVisible(value > 0);
            // Keeps the strip above the body and any sibling raised since.
            shadow->raise();
        });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(holder, 1);

    connect(back_, &QToolButton::clicked, this, &FullPage::backRequested);
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left)}) {
        auto* shortcut = new QShortcut(keys, this);
        // The keys work only while the focus is on the page or inside it, so Escape elsewhere in
        // the window does not trigger Back.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &FullPage::backRequested);
    }
    texts_.whenLanguageMayChange(this, [this] { refresh(); });
    setTitle(title);
    refresh();
}

FullPage* FullPage::of(QWidget* widget) {
    // The search starts at the widget itself and climbs, so with nested pages the innermost one is
    // returned; a null widget gives null.
    for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        if (auto* page = qobject_cast<FullPage*>(at)) {
            return page;
        }
    }
    return nullptr;
}

void FullPage::setTitle(const QString& title) {
    title_->setText(title);
    setWindowTitle(title);
    setAccessibleName(title);
}

QString FullPage::title() const {
    // The label keeps the whole text even when it is drawn cut, so no second copy of the title is
    // needed.
    return title_->text();
}

void FullPage::refresh() {
    const QString back = texts_.copy().t(QStringLiteral("back"));
    back_->setTooltipText(back);
}

}  // namespace mirelo::ui
