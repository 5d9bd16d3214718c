#include <gtest/gtest.h>

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "support/run_task.h"
#include "support/widget_actions.h"
#include "ui/widgets/rows_to_come.h"

namespace mirelo::ui {
namespace {

using test::settle;
using test::waitUntil;

// A page of 200 px views: 1,000 px of made rows, then the space of 50 rows of 20 px to come,
// then a button that stands for what follows the list.
class RowsToComeTest : public ::testing::Test {
  protected:
    RowsToComeTest() {
        auto* content = new QWidget();
        auto* layout = new QVBoxLayout(content);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        made->setFixedHeight(1000);
        layout->addWidget(made);
        layout->addWidget(toCome);
        layout->addWidget(after);
        area.setWidget(content);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        toCome->setPending(50, 20);
    }

    QScrollArea area;
    QWidget* made = new QWidget();
    RowsToCome* toCome = new RowsToCome();
    QPushButton* after = new QPushButton(QStringLiteral("After"));
};

TEST_F(RowsToComeTest, KeepsTheSpaceOfTheRowsToComeAndSaysWhenTheViewComesNear) {
    QSignalSpy reached(toCome, &RowsToCome::reached);
    EXPECT_FALSE(toCome->inReach());  // not on screen yet
    area.show();
    settle();
    EXPECT_EQ(toCome->height(), 1000);
    EXPECT_FALSE(toCome->inReach());
    EXPECT_TRUE(reached.isEmpty());

    // More than a view above the space: nothing yet; within a view of it: reached.
    area.verticalScrollBar()->setValue(500);
    settle();
    EXPECT_TRUE(reached.isEmpty());
    area.verticalScrollBar()->setValue(700);
    ASSERT_TRUE(waitUntil([&reached] { return !reached.isEmpty(); }));
    EXPECT_TRUE(toCome->inReach());

    // A taller window reaches it too, and several moves in one turn tell the list once.
    area.verticalScrollBar()->setValue(0);
    settle();
    reached.clear();
    area.resize(300, 520);
    area.verticalScrollBar()->setValue(1);
    area.verticalScrollBar()->setValue(2);
    ASSERT_TRUE(waitUntil([&reached] { return !reached.isEmpty(); }));
    settle();
    EXPECT_EQ(reached.size(), 1);

    // Every row made: the space goes, and nothing more is asked for.
    toCome->setPending(0, 20);
    EXPECT_TRUE(toCome->isHidden());
    EXPECT_FALSE(toCome->inReach());
}

}  // namespace
}  // namespace mirelo::ui
