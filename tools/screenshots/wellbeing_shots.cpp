/*
 * Takes pictures of the check-in tab in two states, first as found and then over a year of entries
 * with a partly filled form. Each state is saved once at the window's current size and once with
 * the window stretched to show the whole page. The order matters: the empty pictures must come
 * before the year is written into the state that the window shares. Between steps the event loop
 * is run by hand, so that the widgets catch up before a picture is taken.
 */
#include "wellbeing_shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>

#include "core/app_state.h"
#include "core/date_keys.h"
#include "core/detached_task.h"
#include "ui/app/app_root.h"
#include "ui/home/mirelo_home.h"
#include "ui/wellbeing/check_in_form.h"
#include "ui/wellbeing/check_in_page.h"
#include "ui/wellbeing/feeling_chips.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/growing_text_field.h"
#include "ui/widgets/navigation_bar.h"
#include "ui/widgets/segment_button.h"
#include "ui/widgets/segmented_choice.h"

namespace {

using namespace mirelo;

constexpr int kCheckInTab = 2;
constexpr int kRetainedDays = 365;

// Handling one event can post others, hence several rounds. Deferred deletes are sent explicitly
// because processEvents() alone does not deliver them here.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void saveWholePage(ui::AppRoot& root, QScrollArea& page, const SaveShot& save,
                   const QString& screen) {
    const QSize before = root.size();
    settle();
    // The height around the viewport stays constant as the window grows: a 720 px window with a
    // 600 px viewport has 120, so 1500 px of content needs 1620.
    const int chrome = root.height() - page.viewport()->height();
    const int tall = page.widget()->heightForWidth(page.viewport()->width()) + chrome;
    // Never shrinks the window, so a short page, or a heightForWidth() of -1, keeps the current
    // height.
    root.resize(before.width(), qMax(before.height(), tall));
    save(root, screen);
    root.resize(before);
    settle();
}

// A check-in for every day of the past year, with notes as long as people write them.
void fillYear(core::AppState& state) {
    const char* feelings[] = {"good", "uncertain", "overwhelmed", "frustrated", "distressed"};
    const char* levels[] = {"low", "medium", "high"};
    const char* sleeps[] = {"sleepBad", "sleepOk", "sleepGood"};
    const QString notes[] = {
        QString(),
        QStringLiteral("Barulho no refeitório ao almoço; os auscultadores ajudaram a acalmar."),
        QStringLiteral("Acordei duas vezes durante a noite.\nA manhã correu melhor do que "
                       "esperava e terminei os trabalhos de casa sem ajuda."),
    };
    const qint64 now = state.clock().nowMicros();
    constexpr qint64 kDay = 24LL * 3600 * 1000000;
    // Oldest first, from 364 days ago down to the present moment.
    for (int day = kRetainedDays - 1; day >= 0; --day) {
        const qint64 at = now - day * kDay;
        core::CheckInEntry entry;
        entry.id = QString::number(at);
        entry.createdAt = core::localTimestamp(at);
        entry.moodId = QString::fromLatin1(feelings[day % 5]);
        entry.energy = QString::fromLatin1(levels[day % 3]);
        // Dividing first makes stress change more slowly than energy, so the two vary
        // independently: day 7 gets medium energy but high stress.
        entry.stress = QString::fromLatin1(levels[(day / 3) % 3]);
        entry.sleep = QString::fromLatin1(sleeps[(day / 2) % 3]);
        entry.note = notes[day % 3];
        core::startDetached(state.saveCheckIn(entry), "saveCheckIn");
        settle();
    }
}

// A missing button is skipped, and the picture is then taken without that choice.
void choose(QAbstractButton* button) {
    if (button != nullptr) {
        button->click();
    }
}

}  // namespace

void shootCheckIn(ui::AppRoot& root, ui::MireloHome& home, const SaveShot& save) {
    home.navigationBar()->destination(kCheckInTab)->click();
    settle();
    auto* page = qobject_cast<ui::CheckInPage*>(home.tabScreen(kCheckInTab));
    if (page == nullptr) {
        return;
    }
    page->verticalScrollBar()->setValue(0);
    save(root, QStringLiteral("checkin-empty"));
    saveWholePage(root, *page, save, QStringLiteral("checkin-empty-full"));

    fillYear(root.state());
    ui::CheckInForm* form = page->form();
    choose(form->feelings()->chip(QStringLiteral("distressed")));
    choose(form->stress()->findChild<ui::SegmentButton*>(QStringLiteral("segment-high")));
    form->note()->setPlainText(
        QStringLiteral("Dia difícil na escola.\nO autocarro vinha cheio e chegámos tarde.\n"
                       "Depois do almoço fiquei na sala calma durante dez minutos.\n"
                       "À noite li um pouco e adormeci mais cedo."));
    settle();
    save(root, QStringLiteral("checkin-full"));
    saveWholePage(root, *page, save, QStringLiteral("checkin-full-full"));
}
