/*
 * Checks the page of routine templates: what its cards show, when it asks before replacing the
 * current tasks, and what happens after an answer, a failed save or a step back. page() builds the
 * page at the first call and card() and use() go through it, so a test sets the language or the
 * window size before touching any of them. After use() either a dialog is waiting for an answer or
 * the template has been applied. Results are read from the state through taskLines() and from the
 * message bar.
 */
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "core/detached_task.h"
#include "core/routine_templates.h"
#include "ui/routine/template_card.h"
#include "ui/routine/templates_orvane_page.h"
#include "ui/routine/templates_screen.h"
#include "ui/screen_fixture.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/page_stack.h"

namespace mirelo::ui {
namespace {

class TemplatesPageTest : public test::ScreenTest {
  protected:
    TemplatesOrvanePage& page() {
        // Built once and then shared, so later calls in a test see the same cards and the same
        // scroll position.
        if (page_ == nullptr) {
            page_ = &show(templatesOrvaneRoute(scope()));
        }
        return *page_;
    }

    TemplateCard& card(const char* id) {
        for (TemplateCard* card : page().cards()) {
            if (QLatin1String(card->routineTemplate().id) == QLatin1String(id)) {
                return *card;
            }
        }
        throw std::logic_error("no such template");
    }

    // Gives each task as "time category name" in the order the state holds them, so one comparison
    // covers content and order. A task without a custom name ends after the space.
    QStringList taskLines() const {
        QStringList lines;
        for (const core::TaskItem& task : state->tasks()) {
            lines.append(task.time + QLatin1Char(' ') + task.category + QLatin1Char(' ') +
                         task.customName.value_or(QString()));
        }
        return lines;
    }

    // Settling after the click gives the page time to open its question or to apply the template,
    // so callers can look for either.
    void use(const char* id) {
        card(id).useButton()->click();
        test::settle();
    }

    TemplatesOrvanePage* page_ = nullptr;
};

TEST_F(TemplatesPageTest, ShowsTheTenTemplatesInPortugueseWhateverTheLanguage) {
    // English is set on purpose: the expected card texts below are Portuguese all the same.
    setLanguage("en");
    ASSERT_EQ(page().cards().size(), 10);
    EXPECT_EQ(QLatin1String(page().cards().first()->routineTemplate().id),
              QLatin1String("morning_school"));
    TemplateCard& weekend = card("weekend");
    EXPECT_EQ(weekend.useButton()->text(), QStringLiteral("Usar este template"));
    QStringList texts;
    for (const QLabel* label : weekend.findChildren<QLabel*>()) {
        texts.append(label->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("Rotina de fim de semana")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Tarefas sugeridas")));
    EXPECT_TRUE(texts.contains(QStringLiteral("20:30  Preparar o dia seguinte")));
    QStringList chips;
    for (const Chip* chip : weekend.findChildren<Chip*>()) {
        chips.append(chip->text());
        // The width limit holds for the long chip texts too, such as the one that names three age
        // groups.
        EXPECT_LE(chip->width(), TemplateCard::kChipMaxWidth);
    }
    EXPECT_EQ(chips, (QStringList{QStringLiteral("Criança, adolescente e adulto"),
                                  QStringLiteral("Ao longo do dia"),
                                  QStringLiteral("Equilíbrio e autonomia")}));
}

TEST_F(TemplatesPageTest, TheChipsWrapOnANarrowWindow) {
    window.resize(1000, 800);
    TemplateCard& appointment = card("appointment");
    const QList<Chip*> chips = appointment.findChildren<Chip*>();
    ASSERT_EQ(chips.size(), 3);
    // Equal tops mean that the first and the third chip share one line at a width of 1000.
    EXPECT_EQ(chips.at(0)->y(), chips.at(2)->y());
    window.resize(360, 800);
    // The layout has to run for the new width before positions are read; until then the chips
    // would still report the old ones.
    test::settle();
    EXPECT_LT(chips.at(0)->y(), chips.at(2)->y());
    for (const Chip* chip : chips) {
        // A chip's geometry is measured in its parent, so the parent's width is the limit for its
        // right edge.
        EXPECT_LE(chip->geometry().right(), chip->parentWidget()->width());
    }
}

TEST_F(TemplatesPageTest, WithTasksItAsksFirstAndCancelOrDismissChangesNothing) {
    // The whole list is kept for comparison, so a change to any task shows, not only a change in
    // their number.
    const QList<core::TaskItem> before = state->tasks();
    const int writes = preferences.writeCount;
    int answerNumber = 0;
    // The unary plus gives the three lambdas one function pointer type, which the list needs.
    for (const auto answer :
         {+[](AppDialog& dialog) {
              dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
          },
          +[](AppDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
          +[](AppDialog& dialog) {
              // A click on the dimmed window around the dialog.
              QTest::mouseClick(&dialog, Qt::LeftButton, {}, QPoint(2, 2));
          }}) {
        SCOPED_TRACE(testing::Message() << "answer " << ++answerNumber);
        use("weekend");
        auto* dialog = openDialog<AppDialog>();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Substituir a rotina atual?"));
        EXPECT_EQ(
            dialog->findChild<QLabel*>(QStringLiteral("dialogBody"))->text(),
            QStringLiteral("O template “Rotina de fim de semana” vai substituir as tarefas da "
                           "rotina atual. Esta ação não altera o seu perfil nem o histórico."));
        answer(*dialog);
        ASSERT_TRUE(test::waitUntil([] { return openDialogCount() == 0; }));
        // The dialog is gone, but work that follows the answer may still be queued. Letting it run
        // makes an unwanted replacement show up in the checks below.
        test::settle();
    }
    EXPECT_EQ(state->tasks(), before);
    EXPECT_EQ(preferences.writeCount, writes);
    EXPECT_TRUE(snack().isEmpty());
}

TEST_F(TemplatesPageTest, WithoutTasksItAppliesAtOnceAndTheNextUseAsks) {
    // The page is made while there are still tasks, so it has to notice that the list has become
    // empty since.
    page();
    for (const char* id : {"wake-up", "prepare-day", "movement-break", "hygiene"}) {
        test::runTask(state->deleteTask(QString::fromLatin1(id)));
    }
    test::settle();
    ASSERT_TRUE(state->tasks().isEmpty());

    use("study_breaks");
    EXPECT_EQ(openDialogCount(), 0);
    // Sections come before times here: 17:35 in school_work stands ahead of 17:30 in afternoon.
    EXPECT_EQ(taskLines(), (QStringList{
                               QStringLiteral("17:00 school_work Preparar secretária e material"),
                               QStringLiteral("17:05 school_work Escolher a primeira tarefa"),
                               QStringLiteral("17:10 school_work Estudar durante 20 minutos"),
                               QStringLiteral("17:35 school_work Completar o segundo bloco"),
                               QStringLiteral("17:30 afternoon Fazer uma pausa de 5 minutos"),
                               QStringLiteral("18:00 afternoon Arrumar e confirmar o que ficou "
                                              "pendente"),
                           }));
    EXPECT_EQ(snack(), QStringLiteral("Template “Estudo/TPC com pausas” aplicado à sua rotina."));
    EXPECT_TRUE(page().isVisible());

    // The six tasks just applied now count as a routine, so this use has to ask.
    use("focus_25");
    auto* dialog = openDialog<AppDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("replaceButton"))->click();
    // Five tasks mean that the old six were replaced; added to them they would make eleven.
    ASSERT_TRUE(test::waitUntil([this] { return taskLines().size() == 5; }));
    test::settle();
    EXPECT_EQ(taskLines().last(), QStringLiteral("10:32 afternoon Fazer uma pausa de 5 minutos"));
    EXPECT_EQ(snack(),
              QStringLiteral("Template “Plano de foco de 25 minutos” aplicado à sua rotina."));
}

// A stray Enter keeps the routine; applying leaves the page where the person was.
TEST_F(TemplatesPageTest, TheReplaceDialogStartsOnCancelAndApplyingKeepsThePagePlace) {
    // This local button hides the fixture's use(), so the test presses it by key itself.
    QPushButton* use = card("weekend").useButton();
    page().ensureWidgetVisible(use);
    test::settle();
    const int scrolled = page().verticalScrollBar()->value();
    // At position 0 the last check would hold even if the page had jumped to its top.
    ASSERT_GT(scrolled, 0);
    use->setFocus(Qt::TabFocusReason);

    QTest::keyClick(use, Qt::Key_Space);
    test::settle();
    auto* dialog = openDialog<AppDialog>();
    ASSERT_NE(dialog, nullptr);
    auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"));
    EXPECT_EQ(QApplication::focusWidget(), cancel);
    EXPECT_TRUE(cancel->isDefault());
    dialog->findChild<QPushButton*>(QStringLiteral("replaceButton"))->click();
    // The message marks the end of applying. Comparing the scroll position earlier could miss a
    // jump made while the tasks are replaced.
    ASSERT_TRUE(test::waitUntil([this] { return !snack().isEmpty(); }));
    test::settle();
    EXPECT_EQ(page().verticalScrollBar()->value(), scrolled);
}

TEST_F(TemplatesPageTest, AFailedSaveSaysSoAndThePageStays) {
    setLanguage("fr");
    preferences.failWrites = true;
    use("weekend");
    auto* dialog = openDialog<AppDialog>();
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QPushButton*>(QStringLiteral("replaceButton"))->click();
    // Unlike the template texts, the failure message follows the chosen language.
    ASSERT_TRUE(test::waitUntil([this] { return snack() == tr("saveFailed"); }));
    // The button has to be usable again after the failure, so the person can retry.
    EXPECT_TRUE(card("weekend").useButton()->isEnabled());
}

TEST_F(TemplatesPageTest, OpensOnThePageStackAndBackReturnsToTheOpener) {
    auto* opener = new QPushButton(QStringLiteral("Browse templates"));
    show(opener);
    opener->setFocus();
    bool closed = false;
    // The opening coroutine ends only when the page is left, so it runs detached while the test
    // goes on, and closed records its end.
    core::startDetached(
        [](QCoro::Task<> opening, bool& done) -> QCoro::Task<> {
            co_await std::move(opening);
            done = true;
        }(openTemplatesScreen(opener, scope()), closed),
        "templates");
    test::settle();
    PageStack* pages = PageStack::of(&window);
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(pages->depth(), 1);
    FullPage* full = pages->top();
    EXPECT_EQ(full->title(), QStringLiteral("Templates Orvane"));
    EXPECT_TRUE(full->isVisible());
    // The page covers the opener, which is hidden but not destroyed: it is shown again below.
    EXPECT_FALSE(opener->isVisible());
    EXPECT_NE(full->findChild<TemplatesOrvanePage*>(), nullptr);

    full->backButton()->click();
    ASSERT_TRUE(test::waitUntil([&closed] { return closed; }));
    EXPECT_EQ(pages->depth(), 0);
    EXPECT_TRUE(opener->isVisible());
    // Focus returns to the button that opened the page, so a keyboard user goes on from the same
    // place.
    EXPECT_TRUE(opener->hasFocus());
}

}  // namespace
}  // namespace mirelo::ui
