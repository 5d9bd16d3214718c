#pragma once

#include <qcoro/qcorotask.h>

#include "ui/widgets/app_card.h"

class QLabel;
class QPushButton;

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class BusyButton;
class InfoRow;
class PrintShareService;
class ReportFontFolder;
class SectionTitle;
struct AppScope;

// The tools screen's card that exports the progress report: gathered from the state at the
// press, written off the UI thread, then saved or printed, or shared, through the platform's
// print/share service. One export at a time.
class PdfExportPanel : public AppCard {
    Q_OBJECT

  public:
    explicit PdfExportPanel(const AppScope& scope, QWidget* parent = nullptr);

    bool isBusy() const { return busy_; }
    BusyButton* saveButton() const { return save_; }
    QPushButton* shareButton() const { return share_; }

  private:
    enum class Action { saveOrPrint, share };

    void refresh();
    void _saveOrPrint();
    void _share();
    QCoro::Task<> _runExport(Action action);
    void setBusy(bool busy);

    core::AppState& state_;
    const AppAssets& assets_;
    PrintShareService* printShare_;
    ReportFontFolder* reportFonts_;
    QString settingsFolder_;
    SectionTitle* title_;
    QLabel* body_;
    InfoRow* privacy_;
    BusyButton* save_;
    QPushButton* share_;
    bool busy_ = false;
    bool shareHadFocus_ = false;
};

}  // namespace mirelo::ui
