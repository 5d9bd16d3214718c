#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QStackedLayout>
#include <QTest>
#include <QWidget>
#include <list>
#include <memory>

#include "core/app_state.h"
#include "support/run_task.h"
#include "support/state_parts.h"
#include "ui/app_scope.h"
#include "ui/home/home_navigation.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/modal_overlay.h"
#include "ui/widgets/page_stack.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::test {

// The fixture of every screen test: a loaded state (Tuesday 2025-03-04 at 10:00 unless told
// otherwise) and a themed window whose content is a stacked layout with a message bar, as the
// app root has; a screen under test goes into it.
class ScreenTest : public testing::Test, protected StateParts {
  protected:
    explicit ScreenTest(qint64 nowMicros = FakeClock::microsAt(2025, 3, 4, 10, 0))
        : StateParts(nowMicros) {
        loadState();
        ui::applyOrvaneTheme(ui::buildOrvaneTheme());
        stack = new QStackedLayout(&window);
        new ui::PageStack(*stack);
        snacks = new ui::SnackHost(window);
        window.resize(1000, 800);
    }

    ~ScreenTest() override {
        // Screens hold the state by reference: they go first.
        delete stack;
        qDeleteAll(window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
    }

    // With the home shell's way to other features, over the state as it is now.
    ui::AppScope scope() {
        ui::AppScope scope{*state, assets};
        scope.navigation = &navigations_.emplace_back(scope);
        return scope;
    }

    template <typename Screen>
    Screen& show(Screen* screen) {
        stack->addWidget(screen);
        stack->setCurrentWidget(screen);
        window.show();
        settle();
        return *screen;
    }

    // Closes every screen, as before the state they hold is replaced.
    void closeScreens() {
        while (stack->count() > 0) {
            QWidget* screen = stack->widget(0);
            stack->removeWidget(screen);
            delete screen;
        }
        settle();
    }

    void setLanguage(const char* code) {
        runTask(state->setLocale(QString::fromLatin1(code)));
        settle();
    }

    QString tr(const char* key) const { return state->copy().t(QString::fromLatin1(key)); }

    // The message on the bar of the window, or of an open dialog when `surface` is one.
    static QString snackOn(QWidget& surface) {
        ui::SnackHost* host =
            surface.findChild<ui::SnackHost*>(QString(), Qt::FindDirectChildrenOnly);
        if (host == nullptr) {
            return {};
        }
        return host->pending().isEmpty() ? host->currentText() : host->pending().last();
    }
    // The last message asked for on the window's bar (shown or waiting for its turn).
    QString snack() const {
        return snacks->pending().isEmpty() ? snacks->currentText() : snacks->pending().last();
    }

    static int openDialogCount() {
        int count = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            count += qobject_cast<ui::ModalOverlay*>(top) != nullptr && top->isVisible() ? 1 : 0;
        }
        return count;
    }

    // The open dialog of that type, once it shows.
    template <typename Widget>
    Widget* openDialog() {
        Widget* found = nullptr;
        waitUntil([&found] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                auto* candidate = qobject_cast<Widget*>(top);
                if (candidate == nullptr) {
                    candidate = top->findChild<Widget*>();
                }
                if (candidate != nullptr && candidate->isVisible()) {
                    found = candidate;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    ui::AppAssets assets;
    QWidget window;
    QStackedLayout* stack;
    ui::SnackHost* snacks;
    std::list<ui::HomeNavigation> navigations_;
};

}  // namespace mirelo::test
