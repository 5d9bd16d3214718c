/*
 * Shows full pages in a stacked layout, unwinds them from the top, and lets a coroutine wait until
 * one has closed. Each entry keeps what push() found before the page went in, and pop() uses it to
 * restore the screen and the focus. Closing ends in deleteLater(), and the page's destruction is
 * what lets showFullPage() complete.
 */
#include "ui/widgets/page_stack.h"

#include <QApplication>
#include <QStackedLayout>
#include <QToolButton>
#include <QtDebug>
#include <algorithm>
#include <coroutine>

#include "ui/theme/opener_tracker.h"
#include "ui/widgets/full_page.h"

namespace mirelo::ui {

PageStack::PageStack(QStackedLayout& layout) : QObject(layout.parentWidget()), layout_(layout) {
    setObjectName(QStringLiteral("pageStack"));
}

PageStack* PageStack::of(QWidget* widget) {
    // Up through the parents, from inside a dialog to the window it covers.
    for (QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
        // Direct children only, so a widget answers for a stack it owns itself, not for one deeper
        // in another branch.
        if (auto* stack = at->findChild<PageStack*>(QString(), Qt::FindDirectChildrenOnly)) {
            return stack;
        }
    }
    return nullptr;
}

FullPage* PageStack::push(const KitScope& scope, QWidget* body, const QString& title) {
    auto* page = new FullPage(scope, body, title);
    QWidget* window =
        layout_.parentWidget() != nullptr ? layout_.parentWidget()->window() : nullptr;
    // Read before addWidget() and setCurrentWidget(), after which the current widget would be the
    // new page itself.
    pages_.append({page, layout_.currentWidget(), OpenerTracker::openerIn(window)});
    connect(page, &FullPage::backRequested, this, [this, page] { pop(page); });
    layout_.addWidget(page);
    layout_.setCurrentWidget(page);
    page->backButton()->setFocus(Qt::OtherFocusReason);
    return page;
}

void PageStack::pop(FullPage* page) {
    const auto found = std::find_if(pages_.cbegin(), pages_.cend(),
                                    [page](const Entry& entry) { return entry.page == page; });
    // A page that was popped has left the list, so a second back request before its deferred
    // deletion does nothing.
    if (found == pages_.cend()) {
        return;
    }
    const qsizetype index = found - pages_.cbegin();
    // Copied, since the loop removes the entry. With A, B and C open, pop(B) closes C, then B, and
    // shows what B had covered.
    const Entry bottom = pages_.at(index);
    while (pages_.size() > index) {
        FullPage* closing = pages_.takeLast().page;
        // The page was destroyed by other means; its entry is simply dropped.
        if (closing == nullptr) {
            continue;
        }
        layout_.removeWidget(closing);
        closing->hide();
        // Later: the page may be closing from inside one of its own signals.
        closing->deleteLater();
    }
    if (bottom.below != nullptr) {
        layout_.setCurrentWidget(bottom.below);
    }
    // Checked after the layout has switched back: an opener on the page below is not visible until
    // then.
    if (bottom.opener != nullptr && bottom.opener->isVisible()) {
        bottom.opener->setFocus(Qt::OtherFocusReason);
    }
}

namespace {

// Resumes the waiting coroutine from the event loop once the object is gone.
struct DestroyedAwaiter {
    QPointer<QObject> object;
    QMetaObject::Connection connection;

    bool await_ready() const noexcept { return object.isNull(); }

    void await_suspend(std::coroutine_handle<> waiting) {
        // The lambda holds this, so the awaiter has to stay in place until the object is
        // destroyed.
        connection = QObject::connect(object, &QObject::destroyed, [this, waiting] {
            QObject::disconnect(connection);
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [waiting] { waiting.resume(); },
                Qt::QueuedConnection);
        });
    }

    void await_resume() const noexcept {}
};

}  // namespace

QCoro::Task<> showFullPage(QWidget* context, KitScope scope, QWidget* body, QString title) {
    PageStack* stack = PageStack::of(context);
    if (stack == nullptr) {
        qWarning("No page stack to show %s on", qPrintable(title));
        // No page will own the body, so it is deleted here; the caller gives it up on either path.
        delete body;
        co_return;
    }
    // A named awaiter: this compiler may destroy a temporary one twice across the suspension.
    DestroyedAwaiter closed{stack->push(scope, body, title)};
    co_await closed;
}

}  // namespace mirelo::ui
