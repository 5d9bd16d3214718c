/*
 * Builds a card from a routine template: heading and description, a wrapping line of attribute
 * chips, the suggested tasks and a button. Everything is laid out once in the constructor from the
 * template's fields, and small helpers make the repeated pieces. The card changes no routine
 * itself; a click on the button is only passed on as a signal.
 */
#include "ui/routine/template_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/routine_templates.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/chip.h"
#include "ui/widgets/flow_layout.h"
#include "ui/widgets/icon_view.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

constexpr int kLineIconSize = 18;

// The label is made without a parent; the layout it is added to gives it one, and with that an
// owner.
QLabel* textLabel(const QString& text, const char* role) {
    auto* label = new TextLabel(text);
    setStyleRole(*label, role);
    // Keeps the text literal, so that characters such as < are not read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    return label;
}

// One attribute of the template: an icon and a short text.
Chip* templateMeta(const AppAssets& assets, const char* iconName, const char* text) {
    // The visible text is decoded as UTF-8 because it may hold accented letters; icon names are
    // read as Latin-1.
    auto* chip = new Chip(QString::fromUtf8(text),
                          assets.icon(QString::fromLatin1(iconName), colors::primary));
    chip->setObjectName(QStringLiteral("templateMeta"));
    // Limits the chip, so that one long text cannot set the width of the whole card.
    chip->setMaximumWidth(TemplateCard::kChipMaxWidth);
    return chip;
}

QWidget* taskLine(const AppAssets& assets, const core::RoutineTemplateTask& task) {
    auto* line = new QWidget();
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(metrics::spaceMd);
    // Aligned to the top, the icon stays beside the first line when the title wraps over several.
    layout->addWidget(
        new IconView(assets.icon(QStringLiteral("check"), colors::primary), kLineIconSize), 0,
        Qt::AlignTop);
    // Time and title share one label and wrap as one text. The stretch of 1 gives the label all
    // the width the icon leaves.
    layout->addWidget(textLabel(QString::fromUtf8(task.time) + QStringLiteral("  ") +
                                    QString::fromUtf8(task.title),
                                "body"),
                      1);
    return line;
}

}  // namespace

TemplateCard::TemplateCard(const core::RoutineTemplate& routineTemplate, const AppAssets& assets,
                           QWidget* parent)
    : AppCard(nullptr, {}, parent),
      template_(routineTemplate),
      use_(makeButton(ButtonKind::filled, QStringLiteral("Usar este template"))) {
    // The template's id makes the object name differ from card to card, so that a single card can
    // be found by name.
    setObjectName(QStringLiteral("templateCard-") + QLatin1String(routineTemplate.id));
    QVBoxLayout* body = this->body();
    body->setSpacing(metrics::spaceLg);

    auto* heading = new QVBoxLayout();
    heading->setSpacing(metrics::spaceXs);
    heading->addWidget(new SectionTitle(QString::fromUtf8(routineTemplate.title)));
    heading->addWidget(textLabel(QString::fromUtf8(routineTemplate.description), "mutedBody"));
    body->addLayout(heading);

    // The chips get a widget of their own, so that the flow layout can break them into lines apart
    // from the card's vertical layout.
    auto* chips = new QWidget();
    auto* flow = new FlowLayout(chips);
    flow->addWidget(templateMeta(assets, "group", routineTemplate.audience));
    flow->addWidget(templateMeta(assets, "schedule", routineTemplate.duration));
    flow->addWidget(templateMeta(assets, "flag", routineTemplate.focus));
    body->addWidget(chips);

    auto* tasks = new QVBoxLayout();
    tasks->setSpacing(metrics::spaceSm);
    tasks->addWidget(textLabel(QStringLiteral("Tarefas sugeridas"), "infoRowTitle"));
    // Lines follow the order of the template's list; nothing is sorted by time here.
    for (const core::RoutineTemplateTask& task : routineTemplate.tasks) {
        tasks->addWidget(taskLine(assets, task));
    }
    body->addLayout(tasks);

    use_->setObjectName(QStringLiteral("useTemplateButton"));
    // Ten alike buttons: each named with its template.
    use_->setAccessibleName(use_->text() + QStringLiteral(": ") +
                            QString::fromUtf8(routineTemplate.title));
    setButtonIcon(*use_, ButtonKind::filled, assets, QStringLiteral("checklist"));
    body->addWidget(use_);
    // Connected straight to the card's signal, so whoever listens decides what using the template
    // means.
    connect(use_, &QPushButton::clicked, this, &TemplateCard::useRequested);
}

}  // namespace mirelo::ui
