/*
 * Renders the Settings tab by starting a fresh SampleApp for each case, selecting the tab and
 * saving both the window and the whole page. The cases differ in the document they start from: the
 * long one is used as it is or passed through linked(), which writes the clinic fields into its
 * JSON. The dialogs and switches are reached by clicking the real controls, so settle() has to run
 * before each picture. Every case ends with its app, and no click carries over to the next one.
 */
#include "settings_shots.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/home/mirelo_home.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_reminders_card.h"
#include "ui/settings/settings_routine_card.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/switch_tile.h"

namespace {

using namespace mirelo;

constexpr int kSettingsTab = 4;

using shot_setup::FixedClock;
using shot_setup::settle;
using shot_setup::Size;

// One waiting upload, with the same id outside and inside the payload. The index is also the last
// digit of the minute, so it has to stay between 0 and 9: 1 gives 09:11, while 10 would give the
// invalid "09:110".
QJsonObject queuedEvent(int index) {
    const QString id = QStringLiteral("event:calm_step_used:%1").arg(index);
    return {{QStringLiteral("id"), id},
            {QStringLiteral("type"), QStringLiteral("event")},
            {QStringLiteral("payload"), QJsonObject{{QStringLiteral("client_event_id"), id}}},
            {QStringLiteral("createdAt"), QStringLiteral("2025-03-04T09:1%1:00.000").arg(index)},
            {QStringLiteral("status"), QStringLiteral("pending")},
            {QStringLiteral("attempts"), 0}};
}

// The document linked, with consent, an upload yesterday evening and two items waiting.
QString linked(const QString& document) {
    // insert() replaces a key that is already there, so the result is the same whether or not the
    // document had clinic fields.
    QJsonObject object = QJsonDocument::fromJson(document.toUtf8()).object();
    object.insert(QStringLiteral("clinicPatientEmail"),
                  QStringLiteral("maria.joao.fernandes-albuquerque@clinica-orvane.pt"));
    object.insert(QStringLiteral("clinicPatientId"), 41);
    object.insert(QStringLiteral("clinicConsentGranted"), true);
    object.insert(QStringLiteral("shareFreeTextNotes"), true);
    object.insert(QStringLiteral("clinicLastSyncAt"), QStringLiteral("2025-03-03T21:47:05.120"));
    object.insert(QStringLiteral("syncQueue"), QJsonArray{queuedEvent(1), queuedEvent(2)});
    return QString::fromUtf8(QJsonDocument(object).toJson());
}

// Saves `name` and its whole length as `name`-long, and with `withQuestion` also the restore
// question as `name`-reset.
void shoot(const SaveShot& save, const QString& document, bool withLink, const QString& name,
           Size size, bool withQuestion) {
    // The document and the token have to agree: linked() supplies the clinic fields, and the token
    // is given only when `withLink` is true.
    shot_setup::SampleApp app(document, size, withLink ? QStringLiteral("shot-token") : QString(),
                              QStringLiteral("http://127.0.0.1:9"));
    ui::AppRoot& root = app.root();
    auto* home = qobject_cast<ui::MireloHome*>(root.currentScreen());
    if (home == nullptr) {
        return;
    }
    home->selectTab(kSettingsTab);
    settle();
    auto* settings = qobject_cast<ui::SettingsPage*>(home->tabScreen(kSettingsTab));
    if (settings == nullptr) {
        return;
    }
    save(root, name);
    shot_setup::saveWhole(root, settings, size, save, name);
    if (!withQuestion) {
        return;
    }
    // Clicking only opens the question. saveOpenDialog() rejects it after the picture, so the
    // routine is not restored.
    settings->routineCard()->resetButton()->click();
    settle();
    shot_setup::saveOpenDialog(save, name + QStringLiteral("-reset"));
}

// The reminders card once the person has turned reminders on.
void shootRemindersOn(const SaveShot& save, const QString& document, const QString& name,
                      Size size) {
    shot_setup::SampleApp app(document, size);
    auto* home = qobject_cast<ui::MireloHome*>(app.root().currentScreen());
    if (home == nullptr) {
        return;
    }
    home->selectTab(kSettingsTab);
    settle();
    auto* settings = qobject_cast<ui::SettingsPage*>(home->tabScreen(kSettingsTab));
    if (settings == nullptr || settings->remindersCard() == nullptr) {
        return;
    }
    // The switch itself is clicked, so the card goes through its own handling of the change. Only
    // the card is saved, not the window.
    settings->remindersCard()->enabledTile()->control()->click();
    settle();
    save(*settings->remindersCard(), name);
}

}  // namespace

void renderSettingsShots(const SaveShot& save) {
    // The clock counts microseconds and Qt milliseconds, hence the division by 1000.
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(FixedClock().nowMicros() / 1000);
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        // Portuguese and English get every case, eight pictures at each size. Spanish and French
        // get three: the linked page, its whole length and the reminders card.
        const bool main = language == QLatin1String("pt") || language == QLatin1String("en");
        // Built once for each language and shared by both sizes, as it is a large document.
        const QString full = sample_documents::retentionSize(language, now);
        for (const Size& size : shot_setup::kSizes) {
            const QString suffix = QStringLiteral("%1-%2").arg(language).arg(size.width);
            shoot(save, linked(full), true, QStringLiteral("settings-linked-full-") + suffix, size,
                  main);
            shootRemindersOn(save, sample_documents::emptyDay(language),
                             QStringLiteral("settings-reminders-on-") + suffix, size);
            if (main) {
                shoot(save, sample_documents::emptyDay(language), false,
                      QStringLiteral("settings-unlinked-empty-") + suffix, size, false);
                shoot(save, full, false, QStringLiteral("settings-unlinked-full-") + suffix, size,
                      false);
            }
        }
    }
}
