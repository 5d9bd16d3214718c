/*
 * Takes pictures of the calm tab in each language and window size, with a new sample app for every
 * pair. Within one app the shots run in a fixed order over the same AppState: the tab is opened, a
 * profile and a feeling are written to the state, and the page is saved once it has had time to
 * change. Each picture leaves through the SaveShot callback, which a lambda wraps to add language
 * and width to the name.
 */
#include "calm_shots.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollArea>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/personal_details.h"
#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/app/app_root.h"
#include "ui/home/mirelo_home.h"
#include "ui/wellbeing/calm_exercise_row.h"
#include "ui/wellbeing/calm_page.h"
#include "ui/widgets/bottom_sheet.h"
#include "ui/widgets/navigation_bar.h"

namespace {

// Serves both as the navigation bar's destination and as the tabScreen index, so the two must
// count the tabs alike.
constexpr int kCalmTab = 3;

// processEvents by itself leaves objects given to deleteLater waiting, so each round sends their
// DeferredDelete events too. One event can post others, hence several rounds.
void settle() {
    for (int i = 0; i < 4; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

void showFeeling(mirelo::core::AppState& state, const char* ageRange, const char* gender,
                 const char* phone, const char* feeling) {
    // Starts from the stored details, so the fields not set below keep their values.
    mirelo::core::PersonalDetails details = state.personalDetails();
    details.ageRange = QString::fromLatin1(ageRange);
    details.gender = QString::fromLatin1(gender);
    details.caregiverPhone = QString::fromLatin1(phone);
    mirelo::core::startDetached(state.savePersonalDetails(details), "savePersonalDetails");
    mirelo::core::startDetached(state.updateFeeling(QString::fromLatin1(feeling)), "updateFeeling");
    // The tiles take 200 ms to change their look: the shot shows where they end.
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 300) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    settle();
}

// The whole page, as if the window were tall enough for it.
void saveFullLength(mirelo::ui::AppRoot& root, QScrollArea& page, const SaveShot& save,
                    const QString& screen) {
    const QSize before = root.size();
    settle();
    // Chrome is all the height outside the viewport: a 720 px window with a 600 px viewport has
    // 120, so a 1500 px page asks for 1620. For a short page qMax keeps the window as it was.
    const int chrome = root.height() - page.viewport()->height();
    const int tall = page.widget()->heightForWidth(page.viewport()->width()) + chrome;
    root.resize(before.width(), qMax(before.height(), tall));
    settle();
    save(root, screen);
    root.resize(before);
    settle();
}

}  // namespace

void shootCalmScreens(mirelo::ui::AppRoot& root, mirelo::ui::MireloHome& home,
                      const SaveShot& save) {
    mirelo::core::AppState& state = root.state();
    home.navigationBar()->destination(kCalmTab)->click();
    settle();
    auto* page = qobject_cast<mirelo::ui::CalmPage*>(home.tabScreen(kCalmTab));
    if (page == nullptr) {
        return;
    }
    saveFullLength(root, *page, save, QStringLiteral("calm-full"));
    showFeeling(state, "child", "female", " 912 345 678 ", "distressed");
    saveFullLength(root, *page, save, QStringLiteral("calm-distressed-full"));
    showFeeling(state, "teen", "male", "", "overwhelmed");
    saveFullLength(root, *page, save, QStringLiteral("calm-overwhelmed-full"));

    // This is the third row, so the page must have at least three.
    page->exerciseRows().at(2)->click();
    settle();
    // The sheet is a top-level widget, so it is looked for among the application's windows and not
    // inside the page.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* sheet = qobject_cast<mirelo::ui::BottomSheet*>(top);
            sheet != nullptr && sheet->isVisible()) {
            save(*sheet, QStringLiteral("calm-sheet"));
            sheet->reject();
        }
    }
    settle();
    // No picture follows; this moves the state off the last profile and feeling shot.
    showFeeling(state, "adult", "male", "", "good");
}

void renderCalmShots(const SaveShot& save) {
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        for (const shot_setup::Size& size : shot_setup::kSizes) {
            shot_setup::SampleApp app(sample_documents::freshStart(language), size);
            auto* home = qobject_cast<mirelo::ui::MireloHome*>(app.root().currentScreen());
            if (home == nullptr) {
                continue;
            }
            const QString suffix = QStringLiteral("-%1-%2").arg(language).arg(size.width);
            shootCalmScreens(app.root(), *home,
                             [&save, &suffix](QWidget& widget, const QString& screen) {
                                 save(widget, screen + suffix);
                             });
        }
    }
}
