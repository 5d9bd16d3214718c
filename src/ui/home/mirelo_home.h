#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

#include "ui/app_scope.h"
#include "ui/home/home_navigation.h"

class QScrollBar;
class QStackedWidget;

namespace mirelo::ui {

class EdgeShadow;
class HomeAppBar;
class NavigationBar;

// The home shell: the app bar with the language menu, the six tab screens (each made the first
// time it is shown and kept, only the selected one shown) and the navigation bar. The selected
// tab lives only here.
class MireloHome : public QWidget {
    Q_OBJECT

  public:
    explicit MireloHome(const AppScope& scope, QWidget* parent = nullptr);

    int currentIndex() const;
    // The tab's screen; null while it has never been shown.
    QWidget* tabScreen(int index) const;
    void selectTab(int index);
    // Today, with the keyboard on the task `taskId` when it is on today's list.
    void revealTodayTask(const QString& taskId);
    HomeAppBar* appBar() const { return appBar_; }
    NavigationBar* navigationBar() const { return navigation_; }

  private:
    void refresh();
    QWidget* ensureTabScreen(int index);
    void followScrolling();

    HomeNavigation featureNavigation_;
    AppScope scope_;
    HomeAppBar* appBar_;
    QStackedWidget* tabs_;
    QList<QPointer<QWidget>> screens_;
    EdgeShadow* appBarShadow_;
    NavigationBar* navigation_;
    QPointer<QScrollBar> watchedScrollBar_;
};

}  // namespace mirelo::ui
