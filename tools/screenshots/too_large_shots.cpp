/*
 * Starts the app over a stored document one character longer than the limit and saves the screen
 * it falls back to, in two languages and at two sizes.
 */
#include "too_large_shots.h"

#include <QCoreApplication>

#include "core/detached_task.h"
#include "core/document_limits.h"
#include "shot_setup.h"
#include "ui/app/app_root.h"

void renderTooLargeShots(const SaveShot& save) {
    // Only its length counts: it is refused before it is parsed.
    const QString document(mirelo::core::DocumentLimits::kMaxStoredBytes + 1, QLatin1Char('x'));
    const shot_setup::Size sizes[] = {shot_setup::kSizes[0], shot_setup::kSizes[1]};
    for (const QString& language : {QStringLiteral("pt"), QStringLiteral("en")}) {
        for (const shot_setup::Size& size : sizes) {
            shot_setup::SampleApp app(document, size);
            mirelo::ui::AppRoot& root = app.root();
            while (!root.isLoaded()) {
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            }
            // The refused document cannot bring a language with it, so it is set here, once
            // loading is over.
            mirelo::core::startDetached(root.state().setLocale(language), "setLocale");
            shot_setup::settle();
            save(root, QStringLiteral("too-large-%1-%2").arg(language).arg(size.width));
        }
    }
}
