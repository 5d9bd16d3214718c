/*
 * Puts the longest and most awkward texts through the tabs that show them and through the progress
 * page, to picture how the layouts cope. For each language one document is built and then opened
 * in a new app at every size. Every screen is saved at window size and again through saveWhole,
 * with the same name passed to both.
 */
#include "long_text_shots.h"

#include "core/detached_task.h"
#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/app/app_root.h"
#include "ui/home/mirelo_home.h"
#include "ui/progress/evolution_screen.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/page_stack.h"

namespace {

using shot_setup::FixedClock;
using shot_setup::kSizes;
using shot_setup::settle;
using shot_setup::Size;

constexpr struct {
    // The index goes to selectTab and tabScreen, the name only into the picture's file name, as in
    // longtext-checkin-pt-600.
    int index;
    const char* name;
} kTabs[] = {{0, "today"}, {2, "checkin"}, {4, "settings"}};

void shoot(const SaveShot& save, const QString& document, const QString& language, Size size) {
    shot_setup::SampleApp app(document, size);
    mirelo::ui::AppRoot& root = app.root();
    auto* home = qobject_cast<mirelo::ui::MireloHome*>(root.currentScreen());
    if (home == nullptr) {
        return;
    }
    const QString suffix = QStringLiteral("-%1-%2").arg(language).arg(size.width);
    for (const auto& tab : kTabs) {
        home->selectTab(tab.index);
        settle();
        const QString name = QStringLiteral("longtext-") + QLatin1String(tab.name) + suffix;
        save(root, name);
        shot_setup::saveWhole(root, qobject_cast<QScrollArea*>(home->tabScreen(tab.index)), size,
                              save, name);
    }
    // The progress page opens over the home shell, so it comes after the tabs. It is not closed
    // again, since the app ends with this function.
    mirelo::core::startDetached(mirelo::ui::openEvolutionScreen(&root, root.scope()), "evolution");
    settle();
    mirelo::ui::PageStack* stack = mirelo::ui::PageStack::of(&root);
    // No stack or no page on it means that nothing opened, and then the picture is left out.
    mirelo::ui::FullPage* full = stack != nullptr ? stack->top() : nullptr;
    if (full != nullptr) {
        const QString name = QStringLiteral("longtext-progress") + suffix;
        save(root, name);
        shot_setup::saveWhole(root, qobject_cast<QScrollArea*>(full->body()), size, save, name);
    }
}

}  // namespace

void renderLongTextShots(const SaveShot& save) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(FixedClock().nowMicros() / 1000);
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        const QString document = sample_documents::worstTexts(language, now);
        for (const Size& size : kSizes) {
            shoot(save, document, language, size);
        }
    }
}
