/*
 * Shows a card whose two buttons build the progress report's PDF and hand it to the print and
 * share service. Both run the same coroutine: it marks the panel busy, reads the state, waits for
 * the background writer, then for the service, and tells the outcome in a snack. The panel may be
 * destroyed during either wait, so a guarded pointer is checked before the panel is used again.
 * One export runs at a time.
 */
#include "ui/report/pdf_export_panel.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <exception>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "report/progress_report_builder.h"
#include "ui/app_scope.h"
#include "ui/print_share/print_share_service.h"
#include "ui/report/background_report.h"
#include "ui/report/report_font_folder.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kButtonSpacing = 10;

}  // namespace

PdfExportPanel::PdfExportPanel(const AppScope& scope, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      state_(scope.state),
      assets_(scope.assets),
      printShare_(scope.printShare),
      reportFonts_(scope.reportFonts),
      settingsFolder_(scope.dataFolder),
      title_(new SectionTitle()),
      body_(new TextLabel()),
      privacy_(new InfoRow(scope.assets, QStringLiteral("lock"), QString(), QString())),
      save_(new BusyButton(ButtonKind::filled, QString())),
      share_(makeButton(ButtonKind::outlined, QString())) {
    setObjectName(QStringLiteral("pdfExportPanel"));
    title_->setObjectName(QStringLiteral("pdfExportTitle"));
    body_->setObjectName(QStringLiteral("pdfExportBody"));
    setStyleRole(*body_, "body");
    body_->setWordWrap(true);
    privacy_->setObjectName(QStringLiteral("pdfPrivacyRow"));
    save_->setObjectName(QStringLiteral("savePdfButton"));
    save_->setIdleIcon(
        assets_.icon(QStringLiteral("save"), buttonContentColor(ButtonKind::filled)));
    share_->setObjectName(QStringLiteral("sharePdfButton"));
    setButtonIcon(*share_, ButtonKind::outlined, assets_, QStringLiteral("share"));

    // A layout, not a widget of its own, so the buttons' focus ring may reach into the card's
    // padding.
    auto* buttons = new FlowLayout(nullptr, kButtonSpacing, kButtonSpacing);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(save_);
    buttons->addWidget(share_);

    body()->setSpacing(metrics::spaceLg);
    body()->addWidget(title_);
    body()->addWidget(body_);
    body()->addWidget(privacy_);
    body()->addSpacing(metrics::spaceXs);
    body()->addLayout(buttons);

    connect(save_, &QPushButton::clicked, this, &PdfExportPanel::_saveOrPrint);
    connect(share_, &QPushButton::clicked, this, &PdfExportPanel::_share);
    connect(&state_, &core::AppState::changed, this, &PdfExportPanel::refresh);
    // The widgets were made with empty strings; this gives them their first texts.
    refresh();
}

void PdfExportPanel::refresh() {
    const core::CopyText copy = state_.copy();
    title_->setText(copy.t(QStringLiteral("pdfExportTitle")));
    body_->setText(copy.t(QStringLiteral("pdfExportBody")));
    privacy_->setTitle(copy.t(QStringLiteral("privacyTitle")));
    privacy_->setBody(copy.t(QStringLiteral("pdfPrivacy")));
    save_->setText(copy.t(QStringLiteral("savePdf")));
    share_->setText(copy.t(QStringLiteral("sharePdf")));
}

void PdfExportPanel::_saveOrPrint() {
    // A slot cannot wait for a coroutine, so the export runs on by itself and reports its own
    // outcome.
    core::startDetached(_runExport(Action::saveOrPrint), "PDF export");
}

void PdfExportPanel::_share() {
    core::startDetached(_runExport(Action::share), "PDF export");
}

void PdfExportPanel::setBusy(bool busy) {
    busy_ = busy;
    if (busy) {
        // Read before the button is disabled below, because Qt takes the focus away from a
        // disabled widget.
        shareHadFocus_ = share_->hasFocus();
    }
    save_->setBusy(busy);
    share_->setEnabled(!busy);
    // The focus goes back only after the button is enabled again, as a disabled widget cannot take
    // it. Clearing the flag makes each return happen once.
    if (!busy && shareHadFocus_) {
        share_->setFocus(Qt::OtherFocusReason);
        shareHadFocus_ = false;
    }
}

QCoro::Task<> PdfExportPanel::_runExport(Action action) {
    // Nothing suspends between this test and setBusy(true), so two clicks cannot both get past it.
    if (busy_) {
        co_return;
    }
    setBusy(true);
    // What is needed after a wait is held in locals or reached through this pointer. Reading a
    // member directly would touch freed memory if the panel had gone meanwhile.
    const QPointer<PdfExportPanel> self(this);
    core::AppState& state = state_;
    PrintShareService* service = printShare_;
    // Only our own texts reach the person: an error's text may be English or name a temporary
    // file.
    QString failureKey = QStringLiteral("pdfFailed");
    bool handedOn = false;
    QString savedTo;
    try {
        // One reading dates both the report and its file name, so the two agree even around
        // midnight.
        const QDateTime now = state.now();
        const report::ProgressReportBuilder builder(state);
        // Built here, before the wait, so the worker gets a finished report and does not read the
        // app state from another thread.
        report::PdfProgressReport report = builder.buildReport(now);
        const QString fileName = report::ProgressReportBuilder::reportFileName(now);
        const QString fontDir = reportFonts_ != nullptr ? reportFonts_->path() : QString();
        const QByteArray pdf = co_await buildProgressReportInBackground(std::move(report), fontDir);
        // The panel took its busy mark with it, so there is nothing to reset.
        if (self == nullptr) {
            co_return;
        }
        if (service == nullptr) {
            failureKey = QStringLiteral("pdfServiceMissing");
        } else {
            // The key moves on with the work: it begins as pdfFailed and changes once the PDF
            // exists, so the catch-all below can tell a failed hand-off from a failed build. A
            // HandOffError brings its own key instead.
            failureKey = QStringLiteral("pdfHandOffFailed");
            // The saved callback writes into a local of this coroutine by reference, so it must be
            // called before the service's task completes.
            PdfHandOff document{
                .context = self,
                .localeCode = state.localeCode(),
                .pdf = pdf,
                .fileName = fileName,
                .settingsFolder = self->settingsFolder_,
                .saved = [&savedTo](const QString& path) { savedTo = path; },
            };
            handedOn = action == Action::saveOrPrint
                           ? co_await service->printPdf(std::move(document))
                           : co_await service->sharePdf(std::move(document));
            // Cleared even when the service returns false. If no path was reported either, no
            // snack is shown at all.
            failureKey.clear();
        }
    } catch (const HandOffError& error) {
        failureKey = error.messageKey;
    } catch (...) {
        // failureKey already names what did not work.
    }
    if (self == nullptr) {
        co_return;
    }
    // A hidden panel shows no outcome, but its busy mark is still cleared below.
    if (self->isVisible()) {
        if (!failureKey.isEmpty()) {
            // A failure comes before the other outcomes: a path may have been reported before the
            // service threw.
            showAppSnack(self, state.copy().t(failureKey));
        } else if (!savedTo.isEmpty()) {
            const core::CopyText copy = state.copy();
            // For /tmp/a/report.pdf the folder is /tmp/a.
            const QString folder = QFileInfo(savedTo).absolutePath();
            // The action may be pressed long after this coroutine has ended, so it holds copies of
            // the folder and the texts, and a guarded pointer to the panel.
            showAppSnack(
                self, copy.t(QStringLiteral("pdfSavedTo")).arg(QDir::toNativeSeparators(savedTo)),
                copy.t(QStringLiteral("pdfOpenFolder")), [self, folder, copy] {
                    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)) &&
                        self != nullptr) {
                        showAppSnack(self, copy.t(QStringLiteral("pdfOpenFolderFailed"))
                                               .arg(QDir::toNativeSeparators(folder)));
                    }
                });
        } else if (handedOn) {
            showAppSnack(self, state.copy().t(QStringLiteral("pdfReady")));
        }
    }
    // Success and failure both come through here, since the catch blocks fall through. The returns
    // after a wait skip it only when the panel no longer exists.
    self->setBusy(false);
}

}  // namespace mirelo::ui
