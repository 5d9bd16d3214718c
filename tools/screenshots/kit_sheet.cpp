/*
 * Builds one page that holds the kit's widgets in typical states, with fixed English texts in
 * place of the app's translated copy. Parts are added from top to bottom: headings, a row of
 * pills, a card with the form elements, and a notice. The card is filled through its body layout
 * before it joins the page. No signal is connected here, so the controls show their looks and
 * whatever behaviour they have of their own.
 */
#include "kit_sheet.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "ui/theme/orvane_theme.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/app_page.h"
#include "ui/widgets/app_switch.h"
#include "ui/widgets/info_pill.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/input_decoration.h"
#include "ui/widgets/kicker.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/segmented_choice.h"
#include "ui/widgets/switch_tile.h"

using namespace mirelo::ui;

// The page is created without a parent, so the caller takes it over and must give it one or delete
// it. The widgets inside are handed to layouts or parts of the page and are not kept here.
QWidget* buildKitSheet(mirelo::core::AppState& state, const AppAssets& assets) {
    auto* page = new AppPage(state);
    page->addPart(new Kicker(QStringLiteral("Today")));
    page->addPart(new SectionTitle(QStringLiteral("Welcome back, Ana.")));

    auto* pills = new QWidget();
    auto* pillRow = new QHBoxLayout(pills);
    // A layout set on a widget gets margins from the style; zero lets the pills line up with the
    // edges of the row's widget.
    pillRow->setContentsMargins(0, 0, 0, 0);
    pillRow->addWidget(new InfoPill(assets, QStringLiteral("calendar_today"),
                                    QStringLiteral("Current day"), QStringLiteral("Tuesday")));
    pillRow->addWidget(new InfoPill(assets, QStringLiteral("schedule"),
                                    QStringLiteral("Current time"), QStringLiteral("09:30")));
    pillRow->addWidget(new InfoPill(assets, QStringLiteral("task_alt"), QStringLiteral("Completed"),
                                    QStringLiteral("2 / 4")));
    // The stretch takes the width left over, so the pills stay together at the start of the row
    // and are not spread across it.
    pillRow->addStretch(1);
    page->addPart(pills);

    auto* card = new AppCard();
    card->body()->addWidget(new SectionTitle(QStringLiteral("Daily check-in")));
    card->body()->addWidget(new InfoRow(assets, QStringLiteral("verified_user"),
                                        QStringLiteral("Connect to Orvane"),
                                        QStringLiteral("Clinical data is not sent without "
                                                       "authorization.")));
    auto* choice = new SegmentedChoice(assets);
    choice->setLabel(QStringLiteral("Energy"));
    // Each option pairs an id with the text shown. The last argument is the id of the chosen one,
    // so it is medium and not the label Medium.
    choice->setOptions({{QStringLiteral("low"), QStringLiteral("Low")},
                        {QStringLiteral("medium"), QStringLiteral("Medium")},
                        {QStringLiteral("high"), QStringLiteral("High")}},
                       QStringLiteral("medium"));
    card->body()->addWidget(choice);
    auto* name = new QLineEdit();
    card->body()->addWidget(new DecoratedField(
        name, inputDecoration(QStringLiteral("Task name"), QStringLiteral("e.g. Brush teeth"))));
    auto* note = new QPlainTextEdit();
    // A plain text edit would otherwise take whatever height the layout offers; the fixed height
    // keeps the card compact.
    note->setFixedHeight(96);
    card->body()->addWidget(
        new DecoratedField(note, inputDecoration(QStringLiteral("Optional note"))));
    auto* progress = new QProgressBar();
    // With a range of 0 to 100 the value reads as a percentage, so the bar is 60% full. Its text
    // is hidden, as 6 px leaves no room for it.
    progress->setRange(0, 100);
    progress->setValue(60);
    progress->setTextVisible(false);
    progress->setFixedHeight(6);
    card->body()->addWidget(progress);
    auto* divider = new QFrame();
    setStyleRole(*divider, "divider");
    card->body()->addWidget(divider);

    // The switch off, on, and both disabled; the tile takes clicks on its texts too.
    auto* switches = new QHBoxLayout();
    // Each pair is (on, enabled), and the four pairs cover every combination: off, on, off
    // disabled, on disabled.
    for (const auto& [on, enabled] : {std::pair{false, true}, std::pair{true, true},
                                      std::pair{false, false}, std::pair{true, false}}) {
        auto* control = new AppSwitch();
        control->setAccessibleName(QStringLiteral("Switch"));
        control->setChecked(on);
        control->setEnabled(enabled);
        switches->addWidget(control);
    }
    switches->addStretch(1);
    card->body()->addLayout(switches);
    auto* tile = new SwitchTile();
    tile->setTexts(QStringLiteral("Share free-text notes"),
                   QStringLiteral("When disabled, personal notes remain only on this device."));
    tile->setOn(true);
    card->body()->addWidget(tile);

    auto* buttons = new QHBoxLayout();
    QPushButton* save = makeButton(ButtonKind::filled, QStringLiteral("Save check-in"));
    // The kind is given again here, so it must be the same one that makeButton got for this
    // button.
    setButtonIcon(*save, ButtonKind::filled, assets, QStringLiteral("save"));
    buttons->addWidget(save);
    buttons->addWidget(makeButton(ButtonKind::outlined, QStringLiteral("Edit")));
    buttons->addWidget(makeButton(ButtonKind::text, QStringLiteral("Cancel")));
    QPushButton* disabled = makeButton(ButtonKind::filled, QStringLiteral("Disabled"));
    disabled->setEnabled(false);
    buttons->addWidget(disabled);
    buttons->addStretch(1);
    card->body()->addLayout(buttons);
    // The card joins the page after its body is complete; the order of the addPart calls is the
    // order of the parts.
    page->addPart(card);

    page->addPart(new NoticeBox(assets, QStringLiteral("warning"),
                                QStringLiteral("Caregiver phone"),
                                QStringLiteral("No emergency contact saved yet.")));
    return page;
}
