/*
 * Runs the dialog for a start that found damaged data. It first looks for a copy that can be
 * offered, since that decides the body text, the buttons and which of them has the focus. After
 * the answer it either goes through restoreCopyTelling or dismisses the damage in the state.
 * Without recorded damage it ends at once.
 */
#include "ui/data/data_damage_notice.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <optional>

#include "core/app_state.h"
#include "core/document_summary.h"
#include "ui/data/copy_restore.h"
#include "ui/data/copy_texts.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/app_dialog.h"

namespace mirelo::ui {
namespace {

// The copy together with the summary already read from it, so that the dialog need not read the
// file again.
struct OfferedCopy {
    core::StateCopyInfo info;
    core::DocumentSummary summary;
};

// The newest copy that reads as a state document.
std::optional<OfferedCopy> newestReadableCopy(const core::AppState& state) {
    if (state.copies() == nullptr) {
        return std::nullopt;
    }
    try {
        // The first copy that gives a summary wins, so "newest" rests on list() giving the newest
        // first. A copy without a summary is passed over.
        for (const core::StateCopyInfo& copy : state.copies()->list()) {
            if (auto summary = core::DocumentSummary::of(state.copies()->read(copy.id))) {
                return OfferedCopy{.info = copy, .summary = *summary};
            }
        }
    } catch (const std::exception& error) {
        // A failure here only costs the offer; the notice itself must still appear.
        qWarning("The automatic copies could not be read (%s).", error.what());
    }
    return std::nullopt;
}

}  // namespace

QCoro::Task<> showDataDamageNotice(QWidget* anchor, AppScope scope) {
    core::AppState& state = scope.state;
    if (!state.startDamage()) {
        co_return;
    }
    const core::CopyText lookup = state.copy();
    const std::optional<OfferedCopy> offered = newestReadableCopy(state);
    // Without a path to the kept file the person is at least told the data folder.
    const QString kept = state.startDamage()->keptCopyPath.isEmpty()
                             ? scope.dataFolder
                             : state.startDamage()->keptCopyPath;
    QString body = lookup.t(QStringLiteral("dataDamagedBody"),
                            {{QStringLiteral("path"), QDir::toNativeSeparators(kept)}});
    body += QStringLiteral("\n\n");
    body += offered
                ? lookup.t(QStringLiteral("dataDamagedOffer"),
                           {{QStringLiteral("date"), copyMomentText(offered->info.takenAt, lookup)},
                            {QStringLiteral("summary"), copySummaryText(offered->summary, lookup)}})
                : lookup.t(QStringLiteral("dataDamagedNoCopy"));

    QPointer<AppDialog> dialog = new AppDialog(anchor);
    dialog->setObjectName(QStringLiteral("dataDamageDialog"));
    dialog->setIcon(scope.assets.icon(QStringLiteral("warning"), colors::secondary));
    dialog->setTitle(lookup.t(QStringLiteral("dataDamagedTitle")));
    dialog->setBody(body);
    // With no copy to offer this is the only button, so it is filled and says "OK" in the person's
    // language; beside a restore button it steps back to plain text.
    QPushButton* goOn = dialog->addAction(
        lookup.t(offered ? QStringLiteral("dataDamagedContinue") : QStringLiteral("dataDamagedOk")),
        offered ? ButtonKind::text : ButtonKind::filled, QDialogButtonBox::RejectRole);
    goOn->setObjectName(QStringLiteral("continueWithoutCopyButton"));
    if (offered) {
        QPushButton* restore = dialog->addAction(lookup.t(QStringLiteral("dataDamagedRestore")),
                                                 ButtonKind::filled, QDialogButtonBox::AcceptRole);
        restore->setObjectName(QStringLiteral("restoreCopyButton"));
        restore->setDefault(true);
        restore->setFocus(Qt::OtherFocusReason);
    } else {
        goOn->setFocus(Qt::OtherFocusReason);
    }
    const int result = co_await showModal(*dialog);
    // A dialog destroyed during the wait, or closed without accepting, counts as going on without
    // the copy. The pointer is tested before the delete below, which turns it null.
    const bool restore = dialog != nullptr && result == QDialog::Accepted && offered;
    delete dialog.data();
    if (restore) {
        const QPointer<QWidget> context(anchor);
        co_await restoreCopyTelling(context, state, offered->info);
    } else {
        state.dismissStartDamage();
    }
}

}  // namespace mirelo::ui
