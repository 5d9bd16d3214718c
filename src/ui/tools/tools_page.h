#pragma once

#include "ui/app_scope.h"
#include "ui/widgets/app_page.h"

namespace mirelo::ui {

class CaregiverConsole;
class PdfExportPanel;
class ToolLinkCard;

// The app's extra tools on one page: the templates and the progress screen, the caregiver
// console and the PDF export. It changes nothing itself.
class ToolsPage : public AppPage {
    Q_OBJECT

  public:
    explicit ToolsPage(const AppScope& scope, QWidget* parent = nullptr);

    ToolLinkCard* templatesCard() const { return templates_; }
    ToolLinkCard* progressCard() const { return progress_; }
    CaregiverConsole* console() const { return console_; }
    PdfExportPanel* exportPanel() const { return export_; }

  private:
    void refresh();

    AppScope scope_;
    ToolLinkCard* templates_;
    ToolLinkCard* progress_;
    CaregiverConsole* console_;
    PdfExportPanel* export_;
};

}  // namespace mirelo::ui
