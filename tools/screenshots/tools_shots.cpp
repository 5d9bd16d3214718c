#include "tools_shots.h"

#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "sample_documents.h"
#include "shot_setup.h"
#include "ui/app_root.h"
#include "ui/home/mirelo_home.h"
#include "ui/print_share/desktop_print_share_service.h"
#include "ui/session_preferences_store.h"
#include "ui/settings/settings_page.h"
#include "ui/settings/settings_tools_card.h"
#include "ui/widgets/app_dialog.h"
#include "ui/widgets/full_page.h"
#include "ui/widgets/page_stack.h"

namespace {

using namespace mirelo;

constexpr int kSettingsTab = 4;

using shot_setup::FixedClock;
using shot_setup::settle;
using shot_setup::Size;

// The retention-size document after a hard moment: a feeling chosen, an SOS alert, and the
// highest support level.
QString afterAnSosAlert(const QString& document) {
    QJsonObject object = QJsonDocument::fromJson(document.toUtf8()).object();
    object.insert(QStringLiteral("selectedFeelingId"), QStringLiteral("overwhelmed"));
    object.insert(QStringLiteral("lastSosAt"), QStringLiteral("2025-03-04T09:41:27.512"));
    QJsonObject profile = object.value(QStringLiteral("personalDetails")).toObject();
    profile.insert(QStringLiteral("supportLevel"), QStringLiteral("severe"));
    object.insert(QStringLiteral("personalDetails"), profile);
    return QString::fromUtf8(QJsonDocument(object).toJson());
}

ui::FullPage* openTools(ui::AppRoot& root, ui::MireloHome& home) {
    home.selectTab(kSettingsTab);
    settle();
    auto* settings = qobject_cast<ui::SettingsPage*>(home.tabScreen(kSettingsTab));
    if (settings == nullptr) {
        return nullptr;
    }
    settings->toolsCard()->button()->click();
    settle();
    ui::PageStack* pages = ui::PageStack::of(&root);
    return pages != nullptr ? pages->top() : nullptr;
}

void shoot(const SaveShot& save, const QString& document, const QString& kind,
           const QString& language, Size size) {
    shot_setup::SampleApp app(document, size);
    ui::AppRoot& root = app.root();
    auto* home = qobject_cast<ui::MireloHome*>(root.currentScreen());
    if (home == nullptr) {
        return;
    }
    const QString suffix = QStringLiteral("%1-%2-%3").arg(kind, language).arg(size.width);
    ui::FullPage* tools = openTools(root, *home);
    if (tools == nullptr) {
        return;
    }
    save(root, QStringLiteral("tools-") + suffix);
    shot_setup::saveWhole(root, qobject_cast<QScrollArea*>(tools->body()), size, save,
                          QStringLiteral("tools-") + suffix);
    tools->backButton()->click();
    settle();
    save(root, QStringLiteral("settings-") + suffix);
}

// The two questions of the desktop service, over the tools page.
void shootQuestions(const SaveShot& save, const QString& language, Size size) {
    shot_setup::SampleApp app(sample_documents::freshStart(language), size);
    ui::AppRoot& root = app.root();
    auto* home = qobject_cast<ui::MireloHome*>(root.currentScreen());
    ui::FullPage* tools = home != nullptr ? openTools(root, *home) : nullptr;
    if (tools == nullptr) {
        return;
    }
    ui::DesktopPrintShareService service({
        .documentsFolder = QString(),
        .openFile = [](const QUrl&) { return true; },
        .print = [](QWidget*, const QByteArray&, const QString&) { return 1; },
    });
    const ui::PdfHandOff document{.context = tools,
                                  .localeCode = language,
                                  .pdf = QByteArrayLiteral("%PDF-1.7\n%%EOF\n"),
                                  .fileName = QStringLiteral("mirelo-resumo-2025-03-04.pdf")};
    const QString suffix = QStringLiteral("%1-%2").arg(language).arg(size.width);
    const std::pair<const char*,
                    QCoro::Task<bool> (ui::DesktopPrintShareService::*)(ui::PdfHandOff)>
        questions[] = {{"save-or-print", &ui::DesktopPrintShareService::printPdf},
                       {"share", &ui::DesktopPrintShareService::sharePdf}};
    for (const auto& [name, operation] : questions) {
        core::startDetached((service.*operation)(document), "question");
        settle();
        shot_setup::saveOpenDialog(save,
                                   QStringLiteral("tools-%1-").arg(QLatin1String(name)) + suffix);
    }
}

}  // namespace

void renderToolsShots(const SaveShot& save) {
    const QDateTime now = QDateTime::fromMSecsSinceEpoch(FixedClock().nowMicros() / 1000);
    for (const QString& language :
         {QStringLiteral("pt"), QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr")}) {
        const std::pair<QString, QString> documents[] = {
            {QStringLiteral("empty"), sample_documents::emptyDay(language)},
            {QStringLiteral("full"),
             afterAnSosAlert(sample_documents::retentionSize(language, now))},
        };
        for (const auto& [kind, document] : documents) {
            for (const Size& size : shot_setup::kSizes) {
                shoot(save, document, kind, language, size);
            }
        }
        for (const Size& size : shot_setup::kSizes) {
            shootQuestions(save, language, size);
        }
    }
}
