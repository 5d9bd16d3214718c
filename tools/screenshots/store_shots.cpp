/*
 * Starts one English SampleApp with two weeks of records and walks it through three screens,
 * saving each under a fixed name. The progress screen opens over the first tab, so it comes last.
 */
#include "store_shots.h"

#include <QTest>

#include "core/detached_task.h"
#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/app/app_root.h"
#include "ui/home/mirelo_home.h"
#include "ui/progress/evolution_screen.h"

void renderStoreShots(const SaveShot& save) {
    const QDateTime now =
        QDateTime::fromMSecsSinceEpoch(shot_setup::FixedClock().nowMicros() / 1000);
    shot_setup::SampleApp app(sample_documents::recentDays(QStringLiteral("en"), now, 14, 13),
                              shot_setup::kSizes[0]);
    mirelo::ui::AppRoot& root = app.root();
    auto* home = qobject_cast<mirelo::ui::MireloHome*>(root.currentScreen());
    if (home == nullptr) {
        return;
    }
    save(root, QStringLiteral("today"));
    home->selectTab(2);
    shot_setup::settle();
    save(root, QStringLiteral("check-in"));
    home->selectTab(0);
    mirelo::core::startDetached(mirelo::ui::openEvolutionScreen(&root, root.scope()), "evolution");
    // The charts animate in.
    QTest::qWait(400);
    shot_setup::settle();
    save(root, QStringLiteral("progress"));
}
