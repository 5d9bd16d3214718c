/*
 * Lays out the header card and keeps its two rows, pills and buttons, either side by side or
 * stacked. The constructor creates the widgets without texts; setTexts fills in the wording and
 * the profile, and setMoment the date and clock values, so both must be called before the card
 * reads complete. New texts, a resize and a font or style change all lead to fitRows, which
 * measures each row against the width inside the card.
 */
#include "ui/routine/today_header_card.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPushButton>

#include "core/copy_text.h"
#include "core/date_keys.h"
#include "core/personal_details.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/info_pill.h"
#include "ui/widgets/kicker.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// Serves both as the layouts' spacing and in the width sum below; if the two differed, a row would
// stack too early or too late.
constexpr int kRowSpacing = 12;

// The width a row needs to keep its items side by side.
int sideBySideWidth(const QBoxLayout& row) {
    int width = 0;
    int items = 0;
    for (int i = 0; i < row.count(); ++i) {
        // The stretch at the end of a row has no widget, so it adds neither width nor a gap. Items
        // of 180 and 150 need 180 + 150 + 12 = 342.
        if (const QWidget* item = row.itemAt(i)->widget(); item != nullptr) {
            width += qMax(item->sizeHint().width(), item->minimumSizeHint().width());
            ++items;
        }
    }
    return width + kRowSpacing * qMax(0, items - 1);
}

// The needed width is summed from the items' size hints whatever the current direction, so a
// stacked row goes back side by side once there is room. An exact fit stays side by side.
void fitRow(QBoxLayout& row, int available) {
    const auto direction =
        sideBySideWidth(row) <= available ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (row.direction() != direction) {
        row.setDirection(direction);
    }
}

}  // namespace

TodayHeaderCard::TodayHeaderCard(const AppAssets& assets, QWidget* parent)
    : AppCard(nullptr, {}, parent),
      kicker_(new Kicker()),
      greeting_(new TextLabel()),
      description_(new TextLabel()),
      dayPill_(new InfoPill(assets, QStringLiteral("calendar_today"), QString(), QString())),
      timePill_(new InfoPill(assets, QStringLiteral("schedule"), QString(), QString())),
      phone_(new TextLabel()),
      sos_(new BusyButton(ButtonKind::danger, QString())),
      clear_(makeButton(ButtonKind::outlined, QString())),
      pills_(new QBoxLayout(QBoxLayout::LeftToRight)),
      buttons_(new QBoxLayout(QBoxLayout::LeftToRight)) {
    setObjectName(QStringLiteral("todayHeader"));
    greeting_->setObjectName(QStringLiteral("greeting"));
    description_->setObjectName(QStringLiteral("todayDescription"));
    dayPill_->setObjectName(QStringLiteral("dayPill"));
    timePill_->setObjectName(QStringLiteral("timePill"));
    phone_->setObjectName(QStringLiteral("caregiverPhoneLine"));
    sos_->setObjectName(QStringLiteral("sosButton"));
    clear_->setObjectName(QStringLiteral("clearCompletedButton"));
    setStyleRole(*greeting_, "headline");
    setStyleRole(*description_, "mutedBody");
    setStyleRole(*phone_, "body");
    for (QLabel* label : {greeting_, description_, phone_}) {
        label->setWordWrap(true);
        // The name and the phone number are typed by a person; as plain text, characters such as <
        // are shown as they are and not read as markup.
        label->setTextFormat(Qt::PlainText);
    }
    sos_->setIdleIcon(
        assets.icon(QStringLiteral("emergency"), buttonContentColor(ButtonKind::danger)));
    setButtonIcon(*clear_, ButtonKind::outlined, assets, QStringLiteral("cleaning_services"));

    pills_->setSpacing(kRowSpacing);
    pills_->addWidget(dayPill_);
    pills_->addWidget(timePill_);
    buttons_->setSpacing(kRowSpacing);
    buttons_->addWidget(sos_);
    buttons_->addWidget(clear_);
    // Side by side, the items keep their own width; stacked, they take the card's.
    pills_->addStretch(1);
    buttons_->addStretch(1);

    body()->setSpacing(metrics::spaceLg);
    body()->addWidget(kicker_);
    body()->addWidget(greeting_);
    body()->addWidget(description_);
    body()->addSpacing(metrics::spaceXs);
    // The row layouts were created without a parent. Adding them here hands them, and the widgets
    // in them, to the card.
    body()->addLayout(pills_);
    body()->addWidget(phone_);
    body()->addSpacing(metrics::spaceXs);
    body()->addLayout(buttons_);
}

void TodayHeaderCard::setTexts(const core::CopyText& copy, const core::PersonalDetails& profile) {
    kicker_->setKickerText(copy.t(QStringLiteral("todayKicker")));
    // A name of nothing but spaces becomes empty here and is greeted with the word for "friend".
    const QString name = profile.fullName.trimmed();
    greeting_->setText(copy.t(
        QStringLiteral("welcomeBack"),
        {{QStringLiteral("name"), name.isEmpty() ? copy.t(QStringLiteral("friend")) : name}}));
    description_->setText(copy.t(QStringLiteral("todayDescription")));
    dayPill_->setLabel(copy.t(QStringLiteral("currentDay")));
    timePill_->setLabel(copy.t(QStringLiteral("currentTime")));
    // Shown as stored: the spaces around the number are the person's own.
    const bool hasPhone = !profile.caregiverPhone.trimmed().isEmpty();
    phone_->setVisible(hasPhone);
    phone_->setText(hasPhone ? copy.t(QStringLiteral("caregiverPhone")) + QStringLiteral(": ") +
                                   profile.caregiverPhone
                             : QString());
    sos_->setText(copy.t(QStringLiteral("sendSos")));
    clear_->setText(copy.t(QStringLiteral("clearCompleted")));
    // Texts in another language or of another length change the size hints, so the rows are
    // measured again without waiting for a resize.
    fitRows();
}

void TodayHeaderCard::setMoment(const QDateTime& now, const core::CopyText& copy) {
    dayPill_->setValue(core::formatFullDate(now, copy));
    timePill_->setValue(core::formatClock(now));
}

void TodayHeaderCard::resizeEvent(QResizeEvent* event) {
    AppCard::resizeEvent(event);
    fitRows();
}

// A new font or style changes what the items need while the card may keep its size, so resizeEvent
// alone would miss it. The event still goes on to the base class.
bool TodayHeaderCard::event(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitRows();
    }
    return AppCard::event(event);
}

// The rows sit inside the body's margins, so these are taken off the surface width. A surface of
// 400 with margins of 20 on both sides leaves 360, enough for a row that needs 342.
void TodayHeaderCard::fitRows() {
    const QMargins margins = body()->contentsMargins();
    const int available = surface()->width() - margins.left() - margins.right();
    fitRow(*pills_, available);
    fitRow(*buttons_, available);
}

}  // namespace mirelo::ui
