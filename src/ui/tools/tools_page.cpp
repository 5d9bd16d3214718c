/*
 * Stacks four cards on a page, two of which lead to screens of their own, while the console and
 * the export panel do their work in place. The constructor makes the cards, wires the two links
 * and then calls refresh(), which writes their texts in the current language. Each change signal
 * of the state runs refresh() again, so a new language reaches the cards without reopening the
 * page.
 */
#include "ui/tools/tools_page.h"

#include <QPushButton>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "ui/progress/evolution_screen.h"
#include "ui/report/pdf_export_panel.h"
#include "ui/routine/templates_screen.h"
#include "ui/tools/caregiver_console.h"
#include "ui/tools/tool_link_card.h"
#include "ui/widgets/full_page.h"

namespace mirelo::ui {

ToolsPage::ToolsPage(const AppScope& scope, QWidget* parent)
    : AppPage(scope.state, parent),
      scope_(scope),
      templates_(new ToolLinkCard(scope.assets, QStringLiteral("library_books"))),
      progress_(new ToolLinkCard(scope.assets, QStringLiteral("monitoring"))),
      console_(new CaregiverConsole(scope.state, scope.assets)),
      export_(new PdfExportPanel(scope)) {
    setObjectName(QStringLiteral("toolsPage"));
    templates_->setObjectName(QStringLiteral("templatesCard"));
    templates_->button()->setObjectName(QStringLiteral("browseTemplatesButton"));
    progress_->setObjectName(QStringLiteral("progressCard"));
    progress_->button()->setObjectName(QStringLiteral("openEvolutionButton"));
    for (QWidget* card :
         std::initializer_list<QWidget*>{templates_, progress_, console_, export_}) {
        addPart(card);
    }
    connect(templates_, &ToolLinkCard::activated, this,
            [this] { core::startDetached(openTemplatesScreen(this, scope_), "templates screen"); });
    // A slot cannot wait for a coroutine, so the screen runs as a detached task.
    connect(progress_, &ToolLinkCard::activated, this,
            [this] { core::startDetached(openEvolutionScreen(this, scope_), "progress screen"); });
    connect(&scope_.state, &core::AppState::changed, this, &ToolsPage::refresh);
    // The link cards are made without texts, so the first fill cannot wait for a change signal.
    refresh();
}

void ToolsPage::refresh() {
    const core::CopyText copy = scope_.state.copy();
    templates_->setTexts(copy.t(QStringLiteral("templatesOrvane")),
                         copy.t(QStringLiteral("templatesOrvaneBody")),
                         copy.t(QStringLiteral("browseTemplates")));
    progress_->setTexts(copy.t(QStringLiteral("evolutionTitle")),
                        copy.t(QStringLiteral("evolutionBody")),
                        copy.t(QStringLiteral("openEvolution")));
    // A page still under construction without a parent has no FullPage around it, so the title is
    // set only on later refreshes.
    if (FullPage* page = FullPage::of(this)) {
        page->setTitle(copy.t(QStringLiteral("toolsTitle")));
    }
}

}  // namespace mirelo::ui
