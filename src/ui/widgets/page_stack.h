#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QObject>
#include <QPointer>

#include "ui/widgets/full_page.h"

class QStackedLayout;
class QWidget;

namespace mirelo::ui {

// The window's stack of full pages over its main screen. Pushing a page shows it in place of
// what was shown; popping it shows that again and gives the focus back to the control that
// opened the page.
class PageStack : public QObject {
    Q_OBJECT

  public:
    // Pages go into `layout`, the layout of the window's content; the stack belongs to the
    // widget that layout lays out.
    explicit PageStack(QStackedLayout& layout);

    // The stack of the screen `widget` is part of (a dialog counts as part of the screen it
    // covers); none when no widget above it holds one.
    static PageStack* of(QWidget* widget);

    // Shows `body` as a full page with a back control and `title`; the page owns the body.
    FullPage* push(const KitScope& scope, QWidget* body, const QString& title);
    // Closes `page` and every page pushed after it.
    void pop(FullPage* page);

    int depth() const { return static_cast<int>(pages_.size()); }
    FullPage* top() const { return pages_.isEmpty() ? nullptr : pages_.last().page; }

  private:
    struct Entry {
        QPointer<FullPage> page;
        QPointer<QWidget> below;
        QPointer<QWidget> opener;
    };

    QStackedLayout& layout_;
    QList<Entry> pages_;
};

// Pushes `body` as a full page on the stack of `context`'s window and completes when that page
// has been closed.
QCoro::Task<> showFullPage(QWidget* context, KitScope scope, QWidget* body, QString title);

}  // namespace mirelo::ui
