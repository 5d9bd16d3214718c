/*
 * Renders the first home tab for each combination of language, document and window size. Every
 * combination starts its own SampleApp, which is saved at the window's size and then at the page's
 * whole length. All of them share the moment of FixedClock, so the records are dated to match the
 * day the app shows.
 */
#include "today_shots.h"

#include <QApplication>
#include <QScrollArea>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/session_preferences_store.h"
#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/app/app_root.h"
#include "ui/home/mirelo_home.h"

namespace {

using shot_setup::FixedClock;
using shot_setup::kSizes;
using shot_setup::settle;
using shot_setup::Size;

void shoot(const SaveShot& save, const QString& document, const QString& name, Size size) {
    shot_setup::SampleApp app(document, size);
    mirelo::ui::AppRoot& root = app.root();
    auto* home = qobject_cast<mirelo::ui::MireloHome*>(root.currentScreen());
    if (home == nullptr) {
        return;
    }
    save(root, name);

    // The whole page, as if the window were tall enough for it.
    shot_setup::saveWhole(root, qobject_cast<QScrollArea*>(home->tabScreen(0)), size, save, name);
}

}  // namespace

void renderTodayShots(const SaveShot& save) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(FixedClock().nowMicros() / 1000);
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        // The documents are built once for each language and used at both sizes. Three documents,
        // two sizes and two pictures make 12 files for a language, such as "today-empty-pt-1280"
        // and "today-empty-pt-1280-long".
        const std::pair<QString, QString> documents[] = {
            {QStringLiteral("empty"), sample_documents::emptyDay(language)},
            {QStringLiteral("defaults"), sample_documents::freshStart(language)},
            {QStringLiteral("full"), sample_documents::retentionSize(language, now)},
        };
        for (const auto& [kind, document] : documents) {
            for (const Size& size : kSizes) {
                shoot(save, document,
                      QStringLiteral("today-%1-%2-%3").arg(kind, language).arg(size.width), size);
            }
        }
    }
}
