/*
 * Lists the stored copies of the data and runs three operations: restoring a copy, writing a
 * backup file and restoring from one. Each is a detached coroutine that takes the shared busy_
 * flag, waits for a dialog and then acts, so a second one cannot start over an open question. The
 * card may be destroyed at any wait, which is why each coroutine holds a guarded pointer to it and
 * tests that before touching a member. The list is brought up to date at each change of the state.
 */
#include "ui/settings/settings_data_card.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QtDebug>
#include <optional>

#include "core/app_state.h"
#include "core/atomic_file.h"
#include "core/clock.h"
#include "core/date_keys.h"
#include "core/detached_task.h"
#include "core/reminder_settings.h"
#include "core/state_backup.h"
#include "ui/data/backup_file_dialog.h"
#include "ui/data/copy_restore.h"
#include "ui/data/copy_texts.h"
#include "ui/reminders/reminders.h"
#include "ui/save_with_feedback.h"
#include "ui/settings/restore_copy_confirmation.h"
#include "ui/settings/state_copy_row.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/empty_state_label.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"

namespace mirelo::ui {
namespace {

// The reminders of a backup come back only with its data.
QCoro::Task<> restoreBackupWithReminders(core::AppState& state, QString documentText,
                                         std::optional<core::ReminderSettings> reminders,
                                         Reminders* target) {
    // If this throws, the lines below are skipped, the reminders stay as they were and the caller
    // gets the exception. `target` is a plain pointer and must outlive this wait.
    co_await state.restoreBackupDocument(std::move(documentText));
    // A backup without usable reminder settings, or an app without reminders, restores the data
    // alone.
    if (reminders && target != nullptr) {
        target->adopt(*reminders);
    }
}

}  // namespace

SettingsDataCard::SettingsDataCard(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      scope_(scope),
      title_(new SectionTitle()),
      intro_(new QLabel()),
      saveBackup_(makeButton(ButtonKind::outlined, QString())),
      restoreBackup_(makeButton(ButtonKind::outlined, QString())),
      empty_(new EmptyStateLabel(QStringLiteral("noCopiesText"))),
      rowsLayout_(new QVBoxLayout()) {
    setObjectName(QStringLiteral("settingsDataCard"));
    title_->setObjectName(QStringLiteral("yourDataTitle"));
    intro_->setObjectName(QStringLiteral("yourDataIntro"));
    saveBackup_->setObjectName(QStringLiteral("saveBackupButton"));
    restoreBackup_->setObjectName(QStringLiteral("restoreBackupButton"));
    saveBackup_->setIcon(
        scope.assets.icon(QStringLiteral("save"), buttonContentColor(ButtonKind::outlined)));
    restoreBackup_->setIcon(
        scope.assets.icon(QStringLiteral("history"), buttonContentColor(ButtonKind::outlined)));
    setStyleRole(*intro_, "mutedBody");
    intro_->setWordWrap(true);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(metrics::spaceXs);

    QVBoxLayout* layout = body();
    layout->setSpacing(metrics::spaceXl);
    layout->addWidget(title_);
    layout->addWidget(intro_);
    auto* backups = new FlowLayout(nullptr, metrics::spaceLg, metrics::spaceLg);
    backups->addWidget(saveBackup_);
    backups->addWidget(restoreBackup_);
    layout->addLayout(backups);
    layout->addLayout(rowsLayout_);
    layout->addWidget(empty_);
    // The click handlers return at the first wait; the rest of the coroutine runs later from the
    // event loop.
    connect(saveBackup_, &QPushButton::clicked, this,
            [this] { core::startDetached(saveBackup(), "saveBackup"); });
    connect(restoreBackup_, &QPushButton::clicked, this,
            [this] { core::startDetached(restoreBackup(), "restoreBackup"); });
    connect(&scope_.state, &core::AppState::changed, this, &SettingsDataCard::refresh);
    refresh();
}

// Takes the flag for the caller, or returns false when another operation has it. The restores keep
// it until their work has ended, saveBackup only until its file is chosen.
bool SettingsDataCard::begin() {
    if (busy_) {
        return false;
    }
    busy_ = true;
    return true;
}

// Reads and parses a copy once per id and then answers from summaries_, since refresh asks for
// every copy at each state change. This relies on a copy's content staying the same under its id.
// The state's copies() must not be null here.
core::DocumentSummary SettingsDataCard::summaryOf(const core::StateCopyInfo& copy) {
    const auto known = summaries_.constFind(copy.id);
    if (known != summaries_.constEnd()) {
        return *known;
    }
    core::DocumentSummary summary;
    try {
        // A document that cannot be summarised gives an empty summary, so its row still appears.
        summary = core::DocumentSummary::of(scope_.state.copies()->read(copy.id))
                      .value_or(core::DocumentSummary());
    } catch (const std::exception& error) {
        qWarning("A copy of the data could not be read (%s).", error.what());
    }
    // An empty summary after a failed read is kept as well, so the warning is logged once and not
    // at each refresh.
    summaries_.insert(copy.id, summary);
    return summary;
}

void SettingsDataCard::refresh() {
    const core::CopyText lookup = scope_.state.copy();
    title_->setText(lookup.t(QStringLiteral("yourDataTitle")));
    intro_->setText(lookup.t(QStringLiteral("yourDataIntro")));
    empty_->setText(lookup.t(QStringLiteral("yourDataNoCopies")));
    saveBackup_->setText(lookup.t(QStringLiteral("saveBackup")));
    restoreBackup_->setText(lookup.t(QStringLiteral("restoreBackup")));
    saveBackup_->setAccessibleName(saveBackup_->text());
    restoreBackup_->setAccessibleName(restoreBackup_->text());
    // A state without a copy store is treated as one with no copies.
    const QList<core::StateCopyInfo> copies = scope_.state.copies() != nullptr
                                                  ? scope_.state.copies()->list()
                                                  : QList<core::StateCopyInfo>();
    empty_->setVisible(copies.isEmpty());

    bool focusLeaves = false;
    // Rows are reused by position, not by copy. With 3 rows and 1 copy, the last two are taken
    // away and the first is given the remaining copy below.
    while (rows_.size() > copies.size()) {
        StateCopyRow* row = rows_.takeLast();
        // Asked before the row is hidden, because hiding a widget that has the focus moves the
        // focus elsewhere.
        focusLeaves = focusLeaves || row->isAncestorOf(QApplication::focusWidget());
        row->hide();
        // Deletion waits for the event loop, so a signal of this row that is still being handled
        // can finish first.
        row->deleteLater();
    }
    while (rows_.size() < copies.size()) {
        auto* row = new StateCopyRow();
        connect(row, &StateCopyRow::restoreRequested, this, [this](const core::StateCopyInfo& c) {
            core::startDetached(restore(c), "restoreCopy");
        });
        rowsLayout_->addWidget(row);
        rows_.append(row);
    }
    // Each row is set again, because a new or removed copy can shift which one stands at position
    // i.
    for (qsizetype i = 0; i < copies.size(); ++i) {
        rows_.at(i)->setCopy(copies.at(i), summaryOf(copies.at(i)), lookup);
    }
    // The keyboard focus was in a removed row; it goes to the first row left so that it stays in
    // the list. With no rows left there is nothing to give it to.
    if (focusLeaves && !rows_.isEmpty()) {
        rows_.constFirst()->restoreButton()->setFocus(Qt::OtherFocusReason);
    }
}

// The copy is taken by value: the signal's reference may be gone by the time the dialog is
// answered, while the parameter lives in the coroutine's frame.
QCoro::Task<> SettingsDataCard::restore(core::StateCopyInfo copy) {
    if (!begin()) {
        co_return;
    }
    // Turns null when the card is destroyed, and is what the checks after each wait rely on.
    const QPointer<SettingsDataCard> self(this);
    core::AppState& state = scope_.state;
    const core::CopyText lookup = state.copy();
    // Taken before the question, so the dialog describes the data as it was when the person asked.
    const core::DocumentSummary current =
        core::DocumentSummary::of(state.documentText()).value_or(core::DocumentSummary());
    // Named, so that the waits below never hold a temporary.
    const QString when = copyMomentText(copy.takenAt, lookup);
    const QString copyHolds = copySummaryText(summaryOf(copy), lookup);
    const QString currentHolds = copySummaryText(current, lookup);
    const bool confirmed =
        co_await confirmCopyRestore(this, scope_.assets, lookup, when, copyHolds, currentHolds);
    // The flag went with the card, so there is nothing to release.
    if (self == nullptr) {
        co_return;
    }
    if (confirmed) {
        const QPointer<QWidget> context(this);
        co_await restoreCopyTelling(context, state, copy);
    }
    // Tested again, because the restore was another wait. A "no" comes here directly and frees the
    // flag too.
    if (self != nullptr) {
        busy_ = false;
    }
}

QCoro::Task<> SettingsDataCard::saveBackup() {
    if (!begin()) {
        co_return;
    }
    const QPointer<SettingsDataCard> self(this);
    core::AppState& state = scope_.state;
    // Only a suggestion: the documents folder and a name with today's date key. The file is
    // written to the path that comes back.
    const QString suggested =
        QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
            .filePath(QStringLiteral("mirelo-backup-") + core::dateKey(state.now()) +
                      QStringLiteral(".json"));
    const core::CopyText lookup = state.copy();
    const QString path = co_await chooseBackupFile(this, true, suggested, lookup);
    if (self == nullptr) {
        co_return;
    }
    // Released already here, because the rest runs without another wait and so nothing can start
    // in between.
    busy_ = false;
    // No file chosen: ends without a message.
    if (path.isEmpty()) {
        co_return;
    }
    // Gathered after the chooser closed, so the backup holds the data as it is now and not as it
    // was when the button was pressed. Without reminders their part is left empty.
    const core::StateBackup backup{
        .documentText = state.documentText(),
        .reminders =
            scope_.reminders != nullptr ? scope_.reminders->settings().toJsonBytes() : QByteArray(),
        .appVersion = QCoreApplication::applicationVersion(),
        .createdAt = core::localTimestamp(state.clock().nowMicros()),
    };
    // Assumes success; a failed write only swaps the key, so both outcomes share the one message
    // below.
    QString key = QStringLiteral("backupSaved");
    try {
        core::writeFileAtomically(QFileInfo(path).absolutePath(), path, backup.toBytes());
    } catch (const std::exception& error) {
        qWarning("The backup could not be written (%s).", error.what());
        key = QStringLiteral("backupSaveFailed");
    }
    // Looked up anew, so the message is in the language in use after the wait.
    showAppSnack(this, state.copy().t(key));
}

QCoro::Task<> SettingsDataCard::restoreBackup() {
    if (!begin()) {
        co_return;
    }
    const QPointer<SettingsDataCard> self(this);
    core::AppState& state = scope_.state;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const core::CopyText chooserLookup = state.copy();
    const QString path = co_await chooseBackupFile(this, false, documents, chooserLookup);
    if (self == nullptr) {
        co_return;
    }
    // These two tell three outcomes apart: both empty when no file was chosen, a refusal text when
    // the file was turned down, a backup when it was read.
    std::optional<core::StateBackup> backup;
    QString refusal;
    if (!path.isEmpty()) {
        QFile file(path);
        try {
            if (!file.open(QIODevice::ReadOnly)) {
                // Thrown as a refusal so that a file that cannot be opened takes the same path as
                // one with the wrong content: one log line and one text.
                throw core::BackupRefused(core::BackupRefused::Reason::NotABackup,
                                          "the file cannot be read");
            }
            backup = core::StateBackup::fromBytes(file.readAll());
        } catch (const core::BackupRefused& refused) {
            qWarning("A backup was refused (%s).", refused.what());
            refusal = state.copy().t(refused.messageKey());
        }
    }
    // Ends both the cancelled and the refused case; only the refused one has something to say.
    if (!backup) {
        busy_ = false;
        if (!refusal.isEmpty()) {
            showAppSnack(this, refusal);
        }
        co_return;
    }
    const core::CopyText lookup = state.copy();
    // Used for both sides of the question, so the backup and the current data are described in the
    // same way. Text that cannot be summarised counts as an empty summary.
    const auto summaryText = [&lookup](const QString& text) {
        return copySummaryText(core::DocumentSummary::of(text).value_or(core::DocumentSummary()),
                               lookup);
    };
    // createdAt comes from the file and may not be a readable date. It is then shown just as it
    // was written, and the restore can go on.
    const QDateTime made = QDateTime::fromString(backup->createdAt, Qt::ISODateWithMs);
    const QString when = made.isValid() ? copyMomentText(made, lookup) : backup->createdAt;
    const QString backupHolds = summaryText(backup->documentText);
    const QString currentHolds = summaryText(state.documentText());
    const bool confirmed =
        co_await confirmBackupRestore(this, scope_.assets, lookup, when, backupHolds, currentHolds);
    if (self == nullptr) {
        co_return;
    }
    if (confirmed) {
        // Named, so that the wait below never holds a temporary.
        StateOperation restore = [&state, text = backup->documentText,
                                  reminders =
                                      core::ReminderSettings::fromJsonBytes(backup->reminders),
                                  target = scope_.reminders] {
            // The closure is const here, so `text` is copied into the coroutine's own parameter,
            // and the running restore does not depend on the closure. The reminder settings were
            // already parsed when the closure was made, before any data is replaced.
            return restoreBackupWithReminders(state, text, reminders, target);
        };
        SaveFeedback feedback{
            .page = this, .where = "restoreBackup", .doneKey = QStringLiteral("backupRestored")};
        // No button is passed, as busy_ already blocks a second start. A failed restore is told in
        // there and comes back as false instead of an exception, so the release below is still
        // reached.
        co_await saveWithFeedback(state, std::move(restore), std::move(feedback));
    }
    if (self != nullptr) {
        busy_ = false;
    }
}

}  // namespace mirelo::ui
