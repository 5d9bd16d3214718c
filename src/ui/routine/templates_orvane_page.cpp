/*
 * Builds a scrolling page with an introduction and one card per routine template, and carries a
 * press on a card's button through to the applied template. The press starts a detached coroutine,
 * which asks for confirmation if there are tasks and then hands the apply callback to
 * startUndoable. The applying_ flag spans both phases: the coroutine sets it while the dialog is
 * open, and setApplying sets it from the busy callback. A press that arrives while it is set ends
 * at once.
 */
#include "ui/routine/templates_orvane_page.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <optional>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/routine_templates.h"
#include "ui/routine/template_card.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/undo_snack.h"
#include "ui/widgets/confirmation.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

QString quotedTitle(const core::RoutineTemplate& routineTemplate) {
    return QStringLiteral("“") + QString::fromUtf8(routineTemplate.title) + QStringLiteral("”");
}

}  // namespace

TemplatesOrvanePage::TemplatesOrvanePage(core::AppState& state, const AppAssets& assets,
                                         bool hasTasks, ApplyTemplate apply, QWidget* parent)
    : AppPage(state, parent),
      state_(state),
      assets_(assets),
      hasTasks_(hasTasks),
      apply_(std::move(apply)) {
    setObjectName(QStringLiteral("templatesPage"));
    auto* intro = new QWidget();
    auto* introLayout = new QVBoxLayout(intro);
    introLayout->setContentsMargins(0, 0, 0, 0);
    introLayout->setSpacing(metrics::spaceSm);
    introLayout->addWidget(new SectionTitle(QStringLiteral("Rotinas e estratégias estruturadas")));
    auto* text = new TextLabel(QStringLiteral(
        "Escolha um ponto de partida adequado à idade, ao contexto e ao objetivo principal. Pode "
        "adaptar todas as tarefas depois de aplicar o template."));
    setStyleRole(*text, "body");
    text->setWordWrap(true);
    introLayout->addWidget(text);
    addPart(intro);

    // The card and the lambda both keep a reference to the list's element, not a copy, so the
    // templates must outlive the page.
    for (const core::RoutineTemplate& routineTemplate : core::routineTemplates()) {
        auto* card = new TemplateCard(routineTemplate, assets_);
        cards_.append(card);
        addPart(card);
        connect(card, &TemplateCard::useRequested, this, [this, &routineTemplate] {
            core::startDetached(_useTemplate(routineTemplate), "applyRoutineTemplate");
        });
    }
}

// The scroll position is read first and restored last, because moving the focus can scroll the
// page. Each button gives up its focus before it is disabled, and the buttons are enabled again
// before the focus returns, since Qt gives no focus to a disabled widget.
void TemplatesOrvanePage::setApplying(bool applying) {
    applying_ = applying;
    const int scrolled = verticalScrollBar()->value();
    for (TemplateCard* card : std::as_const(cards_)) {
        QPushButton* use = card->useButton();
        if (applying && use->hasFocus()) {
            // Disabled with the focus, it would pass the focus on and scroll the page to it.
            refocus_ = use;
            use->clearFocus();
        }
        use->setEnabled(!applying);
    }
    // refocus_ is a QPointer, so a button destroyed in the meantime reads as null and is skipped.
    if (!applying && refocus_ != nullptr) {
        refocus_->setFocus(Qt::OtherFocusReason);
        refocus_ = nullptr;
    }
    verticalScrollBar()->setValue(scrolled);
}

QCoro::Task<bool> TemplatesOrvanePage::confirmReplacement(
    const core::RoutineTemplate& routineTemplate) {
    return askToConfirm(
        this, {.dialogName = QStringLiteral("replaceRoutineDialog"),
               .icon = assets_.icon(QStringLiteral("swap_horiz"), colors::secondary),
               .title = QStringLiteral("Substituir a rotina atual?"),
               .body = QStringLiteral("O template ") + quotedTitle(routineTemplate) +
                       QStringLiteral(" vai substituir as tarefas da rotina atual. Esta ação não "
                                      "altera o seu perfil nem o histórico."),
               .cancelText = QStringLiteral("Cancelar"),
               .confirmText = QStringLiteral("Substituir rotina"),
               .confirmName = QStringLiteral("replaceButton")});
}

QCoro::Task<> TemplatesOrvanePage::_useTemplate(const core::RoutineTemplate& routineTemplate) {
    if (applying_) {
        co_return;
    }
    // The coroutine runs detached and can resume after the page is gone. From the co_await on, no
    // member may be touched until this pointer has been checked.
    const QPointer<TemplatesOrvanePage> self(this);
    if (hasTasks_) {
        // Guarded but not greyed: the dialog shows the page behind it as it was.
        applying_ = true;
        const bool replace = co_await confirmReplacement(routineTemplate);
        if (self == nullptr) {
            co_return;
        }
        // Cleared for both answers: after a refusal the cards must respond again, and after a yes
        // the busy callback takes over the flag.
        applying_ = false;
        if (!replace) {
            co_return;
        }
    }
    startUndoable(state_, [this, &routineTemplate] { return apply_(routineTemplate); },
                  QStringLiteral("Template ") + quotedTitle(routineTemplate) +
                      QStringLiteral(" aplicado à sua rotina."),
                  {.page = this, .where = "applyRoutineTemplate", .showBusy = [this](bool busy) {
                       setApplying(busy);
                   }});
}

}  // namespace mirelo::ui
