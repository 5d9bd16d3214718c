/*
 * Checks the progress page from stored data to drawn charts. A test adds check-ins and tasks to a
 * JSON document, and open() stores it, builds and loads the state from it, and then creates the
 * page, so additions made later show up after another open(). Most checks read the data that each
 * card says it shows; a few look into the chart's graphics scene to see what was really drawn. The
 * last tests open the page as a full screen over an opener widget and leave it with the back
 * button or the keyboard. Dates are fixed around 4 March 2025, which the tests take as today.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QGraphicsLineItem>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "core/app_state.h"
#include "core/check_in_entry.h"
#include "core/detached_task.h"
#include "core/history_entry.h"
#include "core/json_support.h"
#include "core/task_item.h"
#include "support/run_task.h"
#include "support/state_parts.h"
#include "ui/progress/chart_slot.h"
#include "ui/progress/check_in_history_card.h"
#include "ui/progress/check_in_history_entry.h"
#include "ui/progress/completion_chart_card.h"
#include "ui/progress/evolution_page.h"
#include "ui/progress/evolution_screen.h"
#include "ui/progress/metric_chart_card.h"
#include "ui/progress/range_filter_bar.h"
#include "ui/progress/weekly_summary_card.h"
#include "ui/screen_fixture.h"
#include "ui/ui_test_support.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/page_stack.h"

namespace mirelo::ui {
namespace {

using core::EvolutionRange;
using core::Json;

// Whether the chart library is mapped into this process (Linux only; false elsewhere).
bool chartLibraryLoaded() {
    // The kernel lists the files mapped into the process here. Where the file does not exist,
    // opening fails and the answer is false, so just the Linux checks may expect true.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6Charts");
}

// The screen fixture over a document the test writes; the progress page goes into its window.
class EvolutionPageTest : public test::ScreenTest {
  protected:
    // Starts from a Portuguese profile that is past the welcome and privacy steps and has three
    // empty lists. The tests fill the lists before they load the document.
    EvolutionPageTest() {
        document["localeCode"] = "pt";
        document["welcomeCompleted"] = true;
        document["privacyAccepted"] = true;
        document["lastRoutineDate"] = "2025-03-04";
        document["tasks"] = Json::array();
        document["history"] = Json::array();
        document["checkIns"] = Json::array();
    }

    // Appends to the document alone; a page that is already open does not change. The defaults are
    // the middle level for energy, stress and sleep, so a test names just the values it checks.
    void addCheckIn(const char* createdAt, const char* energy = "medium",
                    const char* stress = "medium", const char* sleep = "sleepOk",
                    const QString& note = {}, const char* mood = "good") {
        core::CheckInEntry entry;
        // The id comes from the current count: c0, c1 and so on. Ids stay distinct as long as
        // entries are only appended or the whole list is emptied.
        entry.id = QStringLiteral("c%1").arg(document["checkIns"].size());
        entry.createdAt = QString::fromLatin1(createdAt);
        entry.moodId = QString::fromLatin1(mood);
        entry.energy = QString::fromLatin1(energy);
        entry.stress = QString::fromLatin1(stress);
        entry.sleep = QString::fromLatin1(sleep);
        entry.note = note;
        document["checkIns"].push_back(entry.toJson());
    }

    // One check-in a day at 09:00, ending today.
    void addDailyCheckIns(int days) {
        const QDate today(2025, 3, 4);
        // Counts down so that the oldest day is added first: for 3 days that is 2, 3 and 4 March.
        // Today has day 0, which is even, so the last check-in is high whatever the number of
        // days.
        for (int day = days - 1; day >= 0; --day) {
            const QByteArray stamp =
                today.addDays(-day).toString(Qt::ISODate).toLatin1() + "T09:00:00.000";
            addCheckIn(stamp.constData(), day % 2 == 0 ? "high" : "low");
        }
    }

    // The id doubles as the visible name, which lets a test look for the same text in the summary.
    void addTask(const char* id, bool completed) {
        core::TaskItem task;
        task.id = QString::fromLatin1(id);
        task.customName = QString::fromLatin1(id);
        task.completed = completed;
        task.isCustom = true;
        document["tasks"].push_back(task.toJson());
    }

    // The order matters: the document has to be stored before a state is built and loaded from it.
    void loadDocument() {
        storeDocument(document);
        buildState();
        loadState();
    }

    // A page in the window that opens the screen, over the loaded document.
    QWidget* showOpener() {
        // The full-screen tests need a widget already in the window, since the screen is opened
        // from a context widget and returns to it.
        auto* opener = new QWidget();
        stack->addWidget(opener);
        stack->setCurrentWidget(opener);
        window.show();
        loadDocument();
        return opener;
    }

    // Loads the document before asking for scope(), so that the page is built over the new state.
    // `page` then points at the new page, and metric() and choose() follow it.
    EvolutionPage& open() {
        loadDocument();
        page = &show(evolutionRoute(scope()));
        return *page;
    }

    void choose(EvolutionRange range) {
        // Clicks the chip as a person would, so the range changes by the bar's own path and not by
        // a call on the page.
        page->rangeBar()->chip(range)->click();
        test::settle();
    }

    // Index 0 is energy, 1 is stress and 2 is sleep.
    MetricChartCard& metric(int index) { return *page->metricCards().at(index); }

    static QList<double> positions(const QList<ChartLabel>& labels) {
        QList<double> at;
        for (const ChartLabel& label : labels) {
            at.append(label.at);
        }
        return at;
    }

    // The dates the chart draws below its plot, in order.
    static QStringList drawnDates(QWidget* chart) {
        // Looks into the chart's scene because labels in the chart's data may be left undrawn for
        // lack of room.
        auto* view = qobject_cast<QGraphicsView*>(chart);
        QList<QGraphicsSimpleTextItem*> dates;
        for (QGraphicsItem* item : view->scene()->items()) {
            auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
            // The slash tells a date such as 04/03 from the plain numbers of the left axis, and
            // hidden texts are labels that gave way.
            if (text != nullptr && text->isVisible() && text->text().contains(QLatin1Char('/'))) {
                dates.append(text);
            }
        }
        // The scene lists its items by stacking and not by place, so they are sorted from left to
        // right.
        std::sort(dates.begin(), dates.end(), [](auto* a, auto* b) { return a->x() < b->x(); });
        QStringList texts;
        for (const QGraphicsSimpleTextItem* text : dates) {
            texts.append(text->text());
        }
        return texts;
    }

    // The source for loadDocument(). Changing it has no effect on a page until the document is
    // loaded again.
    Json document = Json::object();
    // Null until open() or a test sets it, so choose() and metric() may not be called before that.
    EvolutionPage* page = nullptr;
};

TEST_F(EvolutionPageTest, ANewPersonSeesEveryEmptyStateAndNoChartIsLoaded) {
    // An earlier test in the same process may have loaded the library, and it then stays mapped.
    // The check at the end is made only when it was absent at the start.
    const bool loadedBefore = chartLibraryLoaded();
    open();
    WeeklySummaryCard& summary = *page->summaryCard();
    EXPECT_EQ(
        summary.summaryText()->text(),
        QStringLiteral("Ainda não existem check-ins suficientes para gerar um resumo semanal. "
                       "Registe como se sente ao longo da semana para identificar padrões."));
    QStringList values;
    // The five figures are compared as one list, which also fixes their number and order.
    for (const QLabel* value : summary.values()) {
        values.append(value->text());
    }
    EXPECT_EQ(values,
              (QStringList{QStringLiteral("Sem dados"), QStringLiteral("Sem dados"),
                           QStringLiteral("Sem dados suficientes"),
                           QStringLiteral("Sem dados suficientes"),
                           QStringLiteral("Manter a estrutura atual e consolidar os hábitos que "
                                          "funcionaram melhor.")}));
    for (MetricChartCard* card : page->metricCards()) {
        EXPECT_FALSE(card->slot()->showsChart());
        EXPECT_TRUE(card->slot()->emptyText()->isVisible());
        EXPECT_EQ(card->slot()->emptyText()->text(), QStringLiteral("Sem dados neste período."));
        // An empty slot takes its own height, different from the one a drawn chart is given.
        EXPECT_EQ(card->slot()->height(), ChartSlot::kEmptyHeight);
        EXPECT_TRUE(card->legend()->isVisible());
        EXPECT_EQ(card->legend()->text(),
                  QStringLiteral("1 = baixo/mau · 2 = médio/razoável · 3 = alto/bom"));
    }
    ChartSlot& completion = *page->completionCard()->slot();
    EXPECT_FALSE(completion.showsChart());
    EXPECT_EQ(completion.emptyText()->text(), QStringLiteral("Sem dados neste período."));
    EXPECT_TRUE(page->historyCard()->emptyText()->isVisible());
    EXPECT_EQ(page->historyCard()->emptyText()->text(),
              QStringLiteral("Sem check-ins neste período."));
    EXPECT_TRUE(page->historyCard()->entries().isEmpty());
    if (!loadedBefore) {
        // Nothing to draw: the chart library stays out of the process.
        EXPECT_FALSE(chartLibraryLoaded());
    }
}

TEST_F(EvolutionPageTest, TodayGivesOneBarWithoutHistoryAndLoadsTheChartLibrary) {
    addTask("Lavar os dentes", true);
    addTask("Arrumar a mochila", false);
    addTask("Ler", false);
    addTask("Dormir", false);
    open();
    CompletionChartCard& card = *page->completionCard();
    ASSERT_TRUE(card.slot()->showsChart());
    // One task of four is completed: 1 / 4 = 25 percent. With no history, today is the single bar.
    EXPECT_EQ(card.shownData().values, QList<double>{25});
    EXPECT_EQ(card.shownData().barWidth, 12);
    EXPECT_EQ(card.slot()->height(), CompletionChartCard::kChartHeight);
    EXPECT_EQ(drawnDates(card.slot()->chart()), QStringList{QStringLiteral("04/03")});
#ifdef Q_OS_LINUX
    EXPECT_TRUE(chartLibraryLoaded());
#endif
    // The weekly summary counts today's tasks too.
    EXPECT_EQ(page->summaryCard()->values().at(2)->text(), QStringLiteral("Lavar os dentes"));
    // The unfinished tasks come in alphabetical order: Dormir was added last but stands before
    // Ler.
    EXPECT_EQ(page->summaryCard()->values().at(3)->text(),
              QStringLiteral("Arrumar a mochila, Dormir, Ler"));
}

TEST_F(EvolutionPageTest, DatesGoBelowEveryPositionUpToTwelveThenEveryFourthWithTheLast) {
    // The rule at its edges. With 12 check-ins each position has a date; with 13 it is every
    // fourth, and 12, the last, falls on that step; with 14 the last position, 13, is added after
    // 12.
    const struct {
        int checkIns;
        QList<double> positions;
        QStringList dates;
    } cases[] = {
        {12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {13, {0, 4, 8, 12}, {"20/02", "24/02", "28/02", "04/03"}},
        {14, {0, 4, 8, 12, 13}, {"19/02", "23/02", "27/02", "03/03", "04/03"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.checkIns);
        // Each round needs exactly its own number of check-ins, so those of the round before are
        // dropped.
        document["checkIns"] = Json::array();
        addDailyCheckIns(testCase.checkIns);
        open();
        // The page opens on seven days, which would cut the lists of 12 to 14 check-ins short.
        choose(EvolutionRange::last30Days);
        for (MetricChartCard* card : page->metricCards()) {
            EXPECT_EQ(positions(card->shownData().frame.bottomLabels), testCase.positions);
        }
        // The case of 12 leaves its dates empty, which means that the drawn texts are not checked
        // there.
        if (!testCase.dates.isEmpty()) {
            EXPECT_EQ(drawnDates(metric(0).slot()->chart()), testCase.dates);
        }
        // The page is taken off the stack and deleted so that the next round builds its own page
        // over its own document.
        stack->removeWidget(page);
        delete page;
    }
}

TEST_F(EvolutionPageTest, OnANarrowChartDatesGiveWayButTheFirstAndLastStay) {
    addDailyCheckIns(30);
    window.resize(420, 800);
    open();
    choose(EvolutionRange::last30Days);
    // The data keeps its nine positions however narrow the chart is; 28 and 29 are neighbours, so
    // their dates cannot both fit here. Leaving some out is a matter of drawing alone.
    EXPECT_EQ(positions(metric(0).shownData().frame.bottomLabels),
              (QList<double>{0, 4, 8, 12, 16, 20, 24, 28, 29}));
    auto* view = qobject_cast<QGraphicsView*>(metric(0).slot()->chart());
    QList<QRectF> boxes;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item);
        if (text != nullptr && text->isVisible() && text->text().contains(QLatin1Char('/'))) {
            boxes.append(text->sceneBoundingRect());
        }
    }
    const QStringList dates = drawnDates(view);
    EXPECT_EQ(dates.first(), QStringLiteral("03/02"));
    EXPECT_EQ(dates.last(), QStringLiteral("04/03"));
    // Fewer than the nine in the data, so at least one date gave way, while the two ends asserted
    // above stayed.
    EXPECT_LT(dates.size(), 9);
    // Compares each pair once; the boxes are in scene coordinates, so they can also be held
    // against the edges of the view.
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        for (qsizetype j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(boxes.at(i).intersects(boxes.at(j)));
        }
        EXPECT_GE(boxes.at(i).left(), 0);
        EXPECT_LE(boxes.at(i).right(), view->width());
    }
}

TEST_F(EvolutionPageTest, TheGridFollowsTheChartWhenTheWindowNarrows) {
    addDailyCheckIns(5);
    window.resize(1200, 800);
    open();
    // Resized after the page was drawn at 1200, because the test is about lines that must move
    // with an existing chart.
    window.resize(600, 800);
    test::settle();
    auto* view = qobject_cast<QGraphicsView*>(metric(0).slot()->chart());
    ASSERT_NE(view, nullptr);
    double gridRight = 0;
    for (QGraphicsItem* item : view->scene()->items()) {
        auto* line = dynamic_cast<QGraphicsLineItem*>(item);
        // A line with no vertical change is a horizontal grid line; vertical lines would say
        // nothing about how far the grid reaches.
        if (line != nullptr && line->isVisible() && line->line().dy() == 0) {
            gridRight = qMax(gridRight, line->mapToScene(line->line().p2()).x());
        }
    }
    // Still 0 if no horizontal line was found, and then the upper limit below would hold without
    // proving anything.
    EXPECT_GT(gridRight, 0);
    EXPECT_LE(gridRight, view->width());
    // The upper limit alone would accept a grid that is too short, so it must also end within 40
    // of the right edge.
    EXPECT_GT(gridRight, view->width() - 40);
}

TEST_F(EvolutionPageTest, TheLineCurvesFromThreePointsAndIsStraightBelow) {
    addCheckIn("2025-03-02T09:00:00.000", "low");
    addCheckIn("2025-03-03T09:00:00.000", "high");
    open();
    const LineChartData& straight = metric(0).shownData();
    EXPECT_FALSE(straight.curved);
    // With two points there is nothing to bend, so the drawn path is the points themselves.
    EXPECT_EQ(straight.curve, straight.points);
    // The x value is the position in the list and not a date; the y value is the level, 1 for low
    // and 3 for high.
    EXPECT_EQ(straight.points, (QList<QPointF>{{0, 1}, {1, 3}}));

    // Added to the document alone, so the second open() is what brings the third point to a new
    // page.
    addCheckIn("2025-03-04T09:00:00.000", "medium");
    open();
    const LineChartData& curved = metric(0).shownData();
    EXPECT_TRUE(curved.curved);
    EXPECT_EQ(curved.points, (QList<QPointF>{{0, 1}, {1, 3}, {2, 2}}));
    // The curve is sampled between the points: for 3 points there must be more than 9 samples.
    EXPECT_GT(curved.curve.size(), 3 * curved.points.size());
    // The path runs through every point, from the first to the last, and never backwards.
    for (const QPointF& point : curved.points) {
        SCOPED_TRACE(testing::Message() << "point " << point.x() << ", " << point.y());
        EXPECT_TRUE(curved.curve.contains(point));
    }
    EXPECT_EQ(curved.curve.first(), curved.points.first());
    EXPECT_EQ(curved.curve.last(), curved.points.last());
    // Each sample must lie to the right of the one before, so the curve cannot loop or double back
    // between days.
    for (qsizetype i = 1; i < curved.curve.size(); ++i) {
        EXPECT_GT(curved.curve.at(i).x(), curved.curve.at(i - 1).x());
    }
    // The top of the axis lies above the highest level, 3, and carries a label of its own at 3.4.
    EXPECT_EQ(curved.frame.leftLabels,
              (QList<ChartLabel>{{0, "0"}, {1, "1"}, {2, "2"}, {3, "3"}, {3.4, "3.4"}}));
    EXPECT_EQ(curved.frame.yMax, 3.4);
}

TEST_F(EvolutionPageTest, WrongOrderCheckInsShowInDateOrderAndNewestFirstInTheHistory) {
    // The later check-in is stored first, so the order of storage and the order of dates disagree.
    addCheckIn("2025-03-04T08:00:00.000", "high", "low", "sleepGood");
    addCheckIn("2025-03-02T21:00:00.000", "low", "high", "sleepBad", {}, "distressed");
    open();
    // In date order the 2nd comes first: energy goes from low to high, 1 then 3, while stress goes
    // from high to low, 3 then 1.
    EXPECT_EQ(metric(0).shownData().points, (QList<QPointF>{{0, 1}, {1, 3}}));
    EXPECT_EQ(metric(1).shownData().points, (QList<QPointF>{{0, 3}, {1, 1}}));
    EXPECT_EQ(metric(2).shownData().points, (QList<QPointF>{{0, 1}, {1, 3}}));
    EXPECT_EQ(positions(metric(0).shownData().frame.bottomLabels), (QList<double>{0, 1}));
    EXPECT_EQ(metric(0).shownData().frame.bottomLabels.first().text, QStringLiteral("02/03"));

    const QList<CheckInHistoryEntry*>& entries = page->historyCard()->entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_FALSE(page->historyCard()->emptyText()->isVisible());
    // The history runs the other way from the charts, so the check-in of the 4th is entry 0 here
    // but point 1 above.
    EXPECT_EQ(entries.at(0)->dateText()->text(), QStringLiteral("terça-feira, 04/03"));
    EXPECT_EQ(entries.at(1)->dateText()->text(), QStringLiteral("domingo, 02/03"));
    EXPECT_EQ(entries.at(1)->moodText()->text(),
              state->copy().t(QStringLiteral("feelingDistressed")));
    QStringList chips;
    for (const QLabel* chip : entries.at(0)->chips()) {
        chips.append(chip->text());
    }
    EXPECT_EQ(chips, (QStringList{QStringLiteral("Energia: Alta"), QStringLiteral("Stress: Baixa"),
                                  QStringLiteral("Sono: Bom")}));
}

TEST_F(EvolutionPageTest, ANoteOfSpacesShowsNoLineAndLeadingSpacesStay) {
    addCheckIn("2025-03-03T09:00:00.000", "medium", "medium", "sleepOk", QStringLiteral("   "));
    addCheckIn("2025-03-04T09:00:00.000", "medium", "medium", "sleepOk",
               QStringLiteral("  <b>Dia</b> calmo"));
    open();
    const QList<CheckInHistoryEntry*>& entries = page->historyCard()->entries();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_TRUE(entries.at(0)->noteText()->isVisible());
    // The tags must appear as typed: the label is set to plain text, so a note cannot format
    // itself.
    EXPECT_EQ(entries.at(0)->noteText()->text(), QStringLiteral("  <b>Dia</b> calmo"));
    EXPECT_EQ(entries.at(0)->noteText()->textFormat(), Qt::PlainText);
    // A note made of spaces alone counts as empty for display, though leading spaces before real
    // text are kept.
    EXPECT_FALSE(entries.at(1)->noteText()->isVisible());
}

TEST_F(EvolutionPageTest, OneRangeIsAlwaysSelectedAndTheSummaryKeepsToTheWeek) {
    // Four of the last seven days, and ten days before them.
    addDailyCheckIns(14);
    open();
    RangeFilterBar& bar = *page->rangeBar();
    // Collects the checked chips in a list, so that none or two at once would fail the comparison
    // as well as a wrong one.
    const auto selected = [&bar] {
        QList<EvolutionRange> on;
        for (EvolutionRange range : {EvolutionRange::last7Days, EvolutionRange::last30Days,
                                     EvolutionRange::currentMonth}) {
            if (bar.chip(range)->isChecked()) {
                on.append(range);
            }
        }
        return on;
    };
    EXPECT_EQ(selected(), QList<EvolutionRange>{EvolutionRange::last7Days});
    EXPECT_EQ(page->historyCard()->entries().size(), 7);
    const QString summary = page->summaryCard()->summaryText()->text();

    // Clicking the chosen chip again must not switch it off, which would leave no range selected.
    choose(EvolutionRange::last7Days);
    EXPECT_EQ(selected(), QList<EvolutionRange>{EvolutionRange::last7Days});

    choose(EvolutionRange::last30Days);
    EXPECT_EQ(selected(), QList<EvolutionRange>{EvolutionRange::last30Days});
    EXPECT_EQ(page->historyCard()->entries().size(), 14);
    EXPECT_EQ(metric(0).shownData().points.size(), 14);
    // The summary text is the same after the range has grown from 7 to 14 check-ins, so it does
    // not depend on the chosen range.
    EXPECT_EQ(page->summaryCard()->summaryText()->text(), summary);

    // The 4th of March: the month so far holds four days.
    choose(EvolutionRange::currentMonth);
    EXPECT_EQ(selected(), QList<EvolutionRange>{EvolutionRange::currentMonth});
    EXPECT_EQ(page->historyCard()->entries().size(), 4);
    // There are no tasks and no history in the document, so the completion chart stays empty
    // however many check-ins the range holds.
    EXPECT_EQ(page->completionCard()->slot()->showsChart(), false);
}

// A screen reader reads each figure with what it measures, and each chart as its values.
TEST_F(EvolutionPageTest, FiguresAndChartsAreReadWithTheirMeaning) {
    // High is 3 and low is 1, so the mean is (3 + 1) / 2 = 2.0, the middle level that the text
    // below names.
    addCheckIn("2025-03-03T09:00:00.000", "high");
    addCheckIn("2025-03-04T09:00:00.000", "low");
    open();
    auto* energy = page->summaryCard()->findChild<QLabel*>(QStringLiteral("summaryValue0"));
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->text(), QStringLiteral("Média (2.0/3)"));
    // The visible text leaves out what is measured, as a caption can show it; the accessible name
    // has to carry it.
    EXPECT_EQ(energy->accessibleName(), QStringLiteral("Média de energia: Média, 2.0 de 3"));

    QWidget* chart = metric(0).slot()->chart();
    ASSERT_NE(chart, nullptr);
    // A drawn line says nothing to a screen reader, so the description joins the tips of the
    // points, oldest first.
    EXPECT_EQ(chart->accessibleDescription(),
              metric(0).shownData().pointTips.join(QStringLiteral("; ")));
    EXPECT_TRUE(chart->accessibleDescription().startsWith(QStringLiteral("03/03")))
        << qPrintable(chart->accessibleDescription());
}

TEST_F(EvolutionPageTest, FollowsTheStateWithTheSameRangeAndScroll) {
    addDailyCheckIns(20);
    open();
    choose(EvolutionRange::last30Days);
    // Twenty days give positions 0 to 19, and today's energy is high, so the last point is (19,
    // 3).
    EXPECT_EQ(metric(0).shownData().points.last(), QPointF(19, 3));
    // The window is made low so that the page is taller than it and can be scrolled by 300.
    window.resize(1000, 500);
    test::settle();
    page->verticalScrollBar()->setValue(300);
    core::CheckInEntry entry;
    entry.id = QStringLiteral("new");
    // The same day as the last daily check-in but half an hour later, which makes saving replace
    // that one; the count therefore stays at 20.
    entry.createdAt = QStringLiteral("2025-03-04T09:30:00.000");
    entry.energy = QStringLiteral("low");
    test::runTask(state->saveCheckIn(entry));
    test::settle();
    // Today's check-in is replaced: high energy becomes low.
    EXPECT_EQ(page->range(), EvolutionRange::last30Days);
    EXPECT_EQ(page->historyCard()->entries().size(), 20);
    EXPECT_EQ(page->historyCard()->entries().first()->chips().first()->text(),
              QStringLiteral("Energia: Baixa"));
    EXPECT_EQ(metric(0).shownData().points.last(), QPointF(19, 1));
    // An update that rebuilt the whole page from the top would put the scroll position back to 0.
    EXPECT_EQ(page->verticalScrollBar()->value(), 300);
}

TEST_F(EvolutionPageTest, OpensAsAFullPageTitledEvolucaoAndBackClosesIt) {
    QWidget* opener = showOpener();
    // The language is switched to English to show that the page title stays the same word in it.
    test::runTask(state->setLocale(QStringLiteral("en")));
    bool closed = false;
    // Context, scope and flag are passed as parameters because the coroutine outlives the lambda.
    // `closed` is taken by reference, so the test has to wait for it before it returns.
    core::startDetached(
        [](QWidget* context, AppScope scope, bool& done) -> QCoro::Task<> {
            co_await openEvolutionScreen(context, scope);
            done = true;
        }(opener, scope(), closed),
        "open evolution");
    test::settle();
    FullPage* full = PageStack::of(opener)->top();
    ASSERT_NE(full, nullptr);
    EXPECT_EQ(full->title(), QStringLiteral("Evolução"));
    auto* shown = qobject_cast<EvolutionPage*>(full->body());
    ASSERT_NE(shown, nullptr);
    full->backButton()->click();
    // The opening task finishes when the page is closed, so `closed` shows that the caller gets
    // control back and not just that the page is hidden.
    EXPECT_TRUE(test::waitUntil([&closed] { return closed; }, 5000));
}

TEST_F(EvolutionPageTest, TheKeyboardReachesEveryRangeAndEscapeLeaves) {
    QWidget* opener = showOpener();
    core::startDetached(openEvolutionScreen(opener, scope()), "open evolution");
    test::settle();
    FullPage* full = PageStack::of(opener)->top();
    ASSERT_NE(full, nullptr);
    page = qobject_cast<EvolutionPage*>(full->body());
    // Qt reports a focus widget just for the active window, and the key clicks below go to that
    // widget.
    QApplication::setActiveWindow(&window);
    // Starts from a known place, so that the first Tab leads into the range bar.
    full->backButton()->setFocus(Qt::TabFocusReason);
    RangeFilterBar& bar = *page->rangeBar();
    // The ranges are one stop for Tab, on the chosen one; the arrows choose along them.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), bar.chip(EvolutionRange::last7Days));
    // An arrow moves the focus and chooses the range in one step, so both are checked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), bar.chip(EvolutionRange::last30Days));
    EXPECT_EQ(page->range(), EvolutionRange::last30Days);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(page->range(), EvolutionRange::currentMonth);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // One Tab leaves the whole bar, and does not stop at the other chips.
    EXPECT_FALSE(bar.isAncestorOf(QApplication::focusWidget()));
    // Coming back lands on the chosen chip, now the third, and not on the first one in the bar.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), bar.chip(EvolutionRange::currentMonth));
    // Return on the chip that is already chosen keeps the range, as a repeated click does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(page->range(), EvolutionRange::currentMonth);
    EXPECT_EQ(bar.chip(EvolutionRange::currentMonth)->accessibleName(), QStringLiteral("Este mês"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    PageStack* pages = PageStack::of(opener);
    // Depth 0 means that no full page is left over the opener; closing may take a moment, hence
    // the wait.
    EXPECT_TRUE(test::waitUntil([pages] { return pages->depth() == 0; }, 5000));
}

}  // namespace
}  // namespace mirelo::ui
