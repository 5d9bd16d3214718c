#include <gtest/gtest.h>

#include <QScrollArea>
#include <QToolButton>

#include "ui/theme/focus_ring.h"

namespace mirelo::ui {
namespace {

constexpr int kOutset = 4;

// A control flush with the edge of its row keeps its whole ring, which follows the row.
TEST(FocusRing, AControlAtTheEdgeOfItsRowKeepsItsWholeRingAndItFollowsTheRow) {
    QWidget page;
    page.resize(400, 300);
    auto* row = new QWidget(&page);
    row->setGeometry(50, 50, 200, 48);
    auto* button = new QToolButton(row);
    button->setGeometry(0, 0, 48, 48);
    page.show();

    auto* ring = new FocusRing();
    ring->follow(button);
    EXPECT_EQ(ring->parentWidget(), &page);
    EXPECT_EQ(ring->geometry(),
              QRect(50 - kOutset, 50 - kOutset, 48 + 2 * kOutset, 48 + 2 * kOutset));
    EXPECT_TRUE(ring->isVisible());

    row->move(60, 70);
    EXPECT_EQ(ring->geometry().topLeft(), QPoint(60 - kOutset, 70 - kOutset));
    row->hide();
    EXPECT_FALSE(ring->isVisible());
}

// Never above a scrolling page's content: the ring scrolls and clips with the page.
TEST(FocusRing, StaysInsideTheContentOfAScrollingPage) {
    QScrollArea area;
    auto* content = new QWidget();
    content->resize(300, 600);
    auto* button = new QToolButton(content);
    button->setGeometry(0, 0, 48, 48);
    area.setWidget(content);
    area.resize(200, 200);
    area.show();

    auto* ring = new FocusRing();
    ring->follow(button);
    EXPECT_EQ(ring->parentWidget(), content);
    EXPECT_EQ(ring->geometry(), QRect(0, 0, 48 + kOutset, 48 + kOutset));
}

}  // namespace
}  // namespace mirelo::ui
