/*
 * Joins the app bar, the stack of tab pages and the navigation bar, and keeps the three in step.
 * Each tab switch goes through selectTab, which builds the page if needed, shows it, marks it in
 * the navigation bar and then follows the scroll bar of the new page. A state change runs refresh,
 * which sets only the shell's own texts. The stack, screens_ and the navigation bar share one
 * index, the order of homeTabs().
 */
#include "ui/home/mirelo_home.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/data/storage_notice.h"
#include "ui/home/home_app_bar.h"
#include "ui/home/home_tabs.h"
#include "ui/routine/today_page.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/edge_shadow.h"
#include "ui/widgets/language_menu_button.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {

MireloHome::MireloHome(const AppScope& scope, QWidget* parent)
    : QWidget(parent),
      featureNavigation_(scope),
      scope_(scope),
      appBar_(new HomeAppBar(scope.assets, this)),
      tabs_(new QStackedWidget(this)),
      appBarShadow_(new EdgeShadow(*tabs_)),
      navigation_(new NavigationBar(this)) {
    // Must be set before a page is made: createTabScreen passes scope_ on, and the pages would
    // otherwise navigate through the caller's object.
    scope_.navigation = &featureNavigation_;
    setObjectName(QStringLiteral("home"));
    setStyleRole(*this, "page");
    tabs_->setObjectName(QStringLiteral("homeTabs"));
    new SnackHost(*tabs_);

    for (const HomeTab& tab : homeTabs()) {
        // An empty slot until the tab is first shown: start-up stays light.
        tabs_->addWidget(new QWidget(tabs_));
        // A null entry marks a tab whose page has not been built; ensureTabScreen tests for it.
        screens_.append(nullptr);
        navigation_->addDestination(
            scope.assets.toggleIcon(QString::fromLatin1(tab.iconName), colors::onSurfaceVariant,
                                    colors::onSecondaryContainer),
            QString::fromLatin1(tab.objectName));
    }
    appBarShadow_->hide();
    appBarShadow_->raise();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar_);
    layout->addWidget(new StorageNotice(
        scope_, QMargins(metrics::pagePadding, metrics::spaceLg, metrics::pagePadding, 0), this));
    layout->addWidget(tabs_, 1);
    layout->addWidget(navigation_);

    connect(navigation_, &NavigationBar::currentIndexChanged, this, &MireloHome::selectTab);
    // The language is only handed to the state here; the shell's texts follow through the changed
    // signal. `code` is captured by value because the signal's reference need not last as long as
    // the save.
    connect(appBar_->languageButton(), &LanguageMenuButton::languageChosen, this,
            [this](const QString& code) {
                core::AppState& state = scope_.state;
                startSaveWithFeedback(state, [&state, code] { return state.setLocale(code); },
                                      {.page = this, .where = "setLocale"});
            });
    connect(&scope_.state, &core::AppState::changed, this, &MireloHome::refresh);
    // Sets the first texts, since the connection above only brings later changes.
    refresh();
    selectTab(0);
}

int MireloHome::currentIndex() const {
    return tabs_->currentIndex();
}

QWidget* MireloHome::tabScreen(int index) const {
    // QList::value gives a null pointer for an index out of range, so no check is needed here.
    return screens_.value(index);
}

// Expects an index already checked by selectTab. The first call swaps the empty slot for the real
// page, and later calls return that same page.
QWidget* MireloHome::ensureTabScreen(int index) {
    if (screens_.at(index) == nullptr) {
        QWidget* slot = tabs_->widget(index);
        QWidget* screen = createTabScreen(index, scope_, tabs_);
        // The page goes in before the slot comes out, so the other tabs keep their indexes. For
        // index 2, the page takes 2 and the slot moves to 3; removing the slot brings the tab that
        // was pushed to 4 back to 3.
        tabs_->insertWidget(index, screen);
        tabs_->removeWidget(slot);
        // removeWidget only takes the slot out of the stack and does not destroy it.
        delete slot;
        screens_[index] = screen;
        // Reading order is app bar, page, navigation, whenever the page was built.
        navigation_->moveToEndOfTabOrder();
    }
    return screens_.at(index);
}

void MireloHome::selectTab(int index) {
    if (index < 0 || index >= screens_.size()) {
        return;
    }
    tabs_->setCurrentWidget(ensureTabScreen(index));
    // Keeps the bar right when the switch did not start there, as in the constructor or
    // revealTodayTask.
    navigation_->setCurrentIndex(index);
    followScrolling();
}

void MireloHome::revealTodayTask(const QString& taskId) {
    selectTab(0);
    // selectTab has built the page by now, so tabScreen(0) is not null here.
    if (auto* today = qobject_cast<TodayPage*>(tabScreen(0))) {
        today->revealTask(taskId);
    }
}

// The app bar is raised only while the shown page has scrolled under it.
void MireloHome::followScrolling() {
    if (watchedScrollBar_ != nullptr) {
        // Without this, a hidden page's scroll bar would still drive the shadow. The QPointer
        // turns null if the bar was destroyed, which skips the call.
        disconnect(watchedScrollBar_, nullptr, this, nullptr);
    }
    auto* page = qobject_cast<QAbstractScrollArea*>(tabs_->currentWidget());
    watchedScrollBar_ = page != nullptr ? page->verticalScrollBar() : nullptr;
    const auto update = [this](int value) {
        appBarShadow_->setVisible(value > 0);
        // Raised each time, because a page added or shown later could otherwise cover the shadow.
        appBarShadow_->raise();
    };
    if (watchedScrollBar_ != nullptr) {
        connect(watchedScrollBar_, &QScrollBar::valueChanged, this, update);
        // Switching tabs emits no valueChanged, so the shadow is set at once from the page's kept
        // position: 0 hides it, 120 shows it.
        update(watchedScrollBar_->value());
    } else {
        // A page that is no scroll area cannot scroll under the bar, so the shadow goes away.
        update(0);
    }
}

void MireloHome::refresh() {
    const core::CopyText copy = scope_.state.copy();
    appBar_->setBrandText(copy.t(QStringLiteral("brandName")));
    LanguageMenuButton* language = appBar_->languageButton();
    language->setTooltipText(copy.t(QStringLiteral("language")));
    language->setEntries({
        {QStringLiteral("pt"), copy.t(QStringLiteral("portuguese"))},
        {QStringLiteral("en"), copy.t(QStringLiteral("english"))},
        {QStringLiteral("es"), copy.t(QStringLiteral("spanish"))},
        {QStringLiteral("fr"), copy.t(QStringLiteral("french"))},
    });
    QStringList labels;
    // Labels are matched to destinations by position, so this walks the same table the constructor
    // used.
    for (const HomeTab& tab : homeTabs()) {
        labels.append(copy.t(QString::fromLatin1(tab.labelKey)));
    }
    navigation_->setLabels(labels);
}

}  // namespace mirelo::ui
