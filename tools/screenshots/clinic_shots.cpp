/*
 * Pictures the clinic tab in two states, each in its own sample app: not linked, over an empty
 * day, and linked, over a large document with a token. Both paths go through openClinicTab and
 * give up without a picture when it returns null. The form is filled in but not sent, and the
 * disconnect dialog is opened only to be saved.
 */
#include "clinic_shots.h"

#include <QLineEdit>

#include "core/detached_task.h"
#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/clinic/clinic_disconnect_confirmation.h"
#include "ui/clinic/clinic_link_page.h"
#include "ui/home/mirelo_home.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/check_box_row.h"

namespace {

using shot_setup::FixedClock;
using shot_setup::kSizes;
using shot_setup::settle;
using shot_setup::Size;

constexpr int kClinicTab = 5;
// Nothing listens there: the shots never reach a clinic.
const char* const kNoClinic = "http://127.0.0.1:9";

// Returns null when the current screen is not the home shell or the tab holds another type of
// page. The settle between selecting and reading the tab lets events posted by the switch run
// first.
mirelo::ui::ClinicLinkPage* openClinicTab(mirelo::ui::AppRoot& root) {
    auto* home = qobject_cast<mirelo::ui::MireloHome*>(root.currentScreen());
    if (home == nullptr) {
        return nullptr;
    }
    home->selectTab(kClinicTab);
    settle();
    return qobject_cast<mirelo::ui::ClinicLinkPage*>(home->tabScreen(kClinicTab));
}

void shootNotLinked(const SaveShot& save, const QString& language, Size size) {
    shot_setup::SampleApp app(sample_documents::emptyDay(language), size, QString(),
                              QString::fromLatin1(kNoClinic));
    mirelo::ui::AppRoot& root = app.root();
    mirelo::ui::ClinicLinkPage* page = openClinicTab(root);
    if (page == nullptr) {
        return;
    }
    const QString suffix = QStringLiteral("-%1-%2").arg(language).arg(size.width);
    save(root, QStringLiteral("clinic-empty") + suffix);
    page->emailField()->setText(QStringLiteral("maria.albuquerque@example.org"));
    page->codeField()->setText(QStringLiteral("ORV-2025-7731"));
    page->consent()->box()->setChecked(true);
    // Focus is set after the fields are filled, so both filled pictures are taken with the code
    // field as the one asked to hold it.
    page->codeField()->setFocus(Qt::TabFocusReason);
    save(root, QStringLiteral("clinic-filled") + suffix);
    shot_setup::saveWhole(root, page, size, save, QStringLiteral("clinic-filled") + suffix);
}

void shootLinked(const SaveShot& save, const QString& language, Size size) {
    // nowMicros counts microseconds and Qt wants milliseconds, hence the division. The sample's
    // days are counted back from this moment.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(FixedClock().nowMicros() / 1000);
    shot_setup::SampleApp app(
        sample_documents::linkedToClinic(
            sample_documents::retentionSize(language, now),
            QStringLiteral("maria.beatriz.albuquerque@familia-albuquerque.example.org")),
        size, QStringLiteral("shot-token"), QString::fromLatin1(kNoClinic));
    mirelo::ui::AppRoot& root = app.root();
    mirelo::ui::ClinicLinkPage* page = openClinicTab(root);
    if (page == nullptr) {
        return;
    }
    const QString name = QStringLiteral("clinic-linked-%1-%2").arg(language).arg(size.width);
    save(root, name);
    shot_setup::saveWhole(root, page, size, save, name);
    // Started without waiting for its answer, because the picture has to be taken while the
    // question is still open.
    mirelo::core::startDetached(confirmClinicDisconnect(page, root.scope()), "confirm");
    settle();
    shot_setup::saveOpenDialog(save, name + QStringLiteral("-disconnect"));
}

}  // namespace

// Each call builds and drops its own app, so nothing typed for one language or size carries over
// to the next.
void renderClinicShots(const SaveShot& save) {
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        for (const Size& size : kSizes) {
            shootNotLinked(save, language, size);
            shootLinked(save, language, size);
        }
    }
}
