/*
 * Fills a card with a title and four rows from the app state. The constructor builds the widgets
 * once, with empty texts; refresh() then writes the texts, in the current language, and runs again
 * on each change signal. The rows are reused and not rebuilt, so pointers handed out by the
 * accessors stay valid while the card lives.
 */
#include "ui/tools/caregiver_console.h"

#include <QVBoxLayout>
#include <algorithm>

#include "core/app_state.h"
#include "core/copy_text.h"
#include "core/feelings.h"
#include "core/profile_choices.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/section_title.h"

namespace mirelo::ui {

QString supportLabel(const core::CopyText& copy, const QString& supportLevel) {
    return copy.t(core::supportLevelTextKey(supportLevel));
}

CaregiverConsole::CaregiverConsole(core::AppState& state, const AppAssets& assets, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      state_(state),
      assets_(assets),
      title_(new SectionTitle()),
      profile_(new InfoRow(assets, QStringLiteral("person"), QString(), QString())),
      feeling_(new InfoRow(assets, QString(), QString(), QString())),
      today_(new InfoRow(assets, QStringLiteral("task_alt"), QString(), QString())),
      sos_(new InfoRow(assets, QStringLiteral("emergency"), QString(), QString())) {
    setObjectName(QStringLiteral("caregiverConsole"));
    title_->setObjectName(QStringLiteral("caregiverConsoleTitle"));
    profile_->setObjectName(QStringLiteral("consoleProfileRow"));
    feeling_->setObjectName(QStringLiteral("consoleFeelingRow"));
    today_->setObjectName(QStringLiteral("consoleTodayRow"));
    sos_->setObjectName(QStringLiteral("consoleSosRow"));
    body()->setSpacing(metrics::spaceXl);
    body()->addWidget(title_);
    for (InfoRow* row : {profile_, feeling_, today_, sos_}) {
        body()->addWidget(row);
    }
    connect(&state_, &core::AppState::changed, this, &CaregiverConsole::refresh);
    // The signal reports only later changes, so the first fill has to be asked for here.
    refresh();
}

void CaregiverConsole::refresh() {
    const core::CopyText copy = state_.copy();
    title_->setText(copy.t(QStringLiteral("caregiverConsole")));

    const core::PersonalDetails& details = state_.personalDetails();
    // A name of nothing but spaces counts as missing and gives way to the general title.
    const QString name = details.fullName.trimmed();
    profile_->setTitle(name.isEmpty() ? copy.t(QStringLiteral("profileSnapshot")) : name);
    profile_->setBody(copy.t(QStringLiteral("supportLevel")) + QStringLiteral(": ") +
                      supportLabel(copy, details.supportLevel));

    const core::Feeling& feeling = state_.selectedFeeling();
    const QString icon = QString::fromLatin1(feeling.icon);
    // The icon is made again only when its name differs from the last one shown, since refresh()
    // also runs for changes that have nothing to do with the feeling.
    if (icon != feelingIcon_) {
        feelingIcon_ = icon;
        feeling_->setIcon(assets_.icon(icon, colors::primary));
    }
    feeling_->setTitle(copy.t(QString::fromLatin1(feeling.labelKey)));
    feeling_->setBody(copy.t(QString::fromLatin1(feeling.messageKey)));

    const QList<core::TaskItem> tasks = state_.visibleTasksFor(state_.now());
    const auto done = std::count_if(tasks.cbegin(), tasks.cend(),
                                    [](const core::TaskItem& task) { return task.completed; });
    today_->setTitle(copy.t(QStringLiteral("todaysRoutine")));
    // Two ticked tasks out of five read `2/5` and the word for completed; a day without tasks
    // reads `0/0`.
    today_->setBody(QStringLiteral("%1/%2 %3")
                        .arg(done)
                        .arg(tasks.size())
                        .arg(copy.t(QStringLiteral("completed"))));

    const QString lastSos = state_.lastSosAt();
    // An empty time means there has been no alert, and the row is hidden until one is recorded.
    sos_->setVisible(!lastSos.isEmpty());
    sos_->setTitle(copy.t(QStringLiteral("sendSos")));
    sos_->setBody(lastSos);
}

}  // namespace mirelo::ui
