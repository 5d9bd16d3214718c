#pragma once

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "ui/print_share/fake_print_share.h"
#include "ui/report/pdf_export_panel.h"
#include "ui/report/report_font_folder.h"
#include "ui/screen_fixture.h"
#include "ui/tools/caregiver_console.h"
#include "ui/tools/tools_page.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/info_row.h"

namespace mirelo::test {

// The screen fixture's window and state (Tuesday 2025-03-04, 10:00) with the tools page's
// services: a fake print/share service and the bundled report fonts.
class ToolsScreenTest : public ScreenTest {
  protected:
    ui::AppScope toolsScope() {
        return {.state = *state,
                .assets = assets,
                .printShare = withService ? &service : nullptr,
                .reportFonts = &fonts};
    }

    ui::ToolsPage& tools() {
        if (tools_ == nullptr) {
            tools_ = &show(new ui::ToolsPage(toolsScope()));
        }
        return *tools_;
    }

    ui::PdfExportPanel& panel() { return *tools().exportPanel(); }
    ui::CaregiverConsole& console() { return *tools().console(); }

    // A task shown every day, added as a person adds one.
    void addDailyTask(const QString& name, const QString& time) {
        runTask(state->addTask({.category = QStringLiteral("afternoon"),
                                .customName = name,
                                .scheduleType = QStringLiteral("daily"),
                                .time = time}));
        settle();
    }

    static QString rowText(const ui::InfoRow* row) {
        return row->titleLabel()->text() + QLatin1String(" | ") + row->bodyLabel()->text();
    }

    FakePrintShare service;
    bool withService = true;
    ui::ReportFontFolder fonts;
    ui::ToolsPage* tools_ = nullptr;
};

}  // namespace mirelo::test
