#pragma once

#include <QDateTime>

#include "ui/widgets/app_card.h"

class QBoxLayout;
class QLabel;
class QPushButton;

namespace mirelo::core {
class CopyText;
struct PersonalDetails;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class BusyButton;
class InfoPill;
class Kicker;

// The top of the Today screen: who the day is for, the date and a live clock, the caregiver's
// phone when there is one, the SOS button and "clear completed". Its rows of pills and buttons
// stack when the card is too narrow for them side by side.
class TodayHeaderCard : public AppCard {
    Q_OBJECT

  public:
    explicit TodayHeaderCard(const AppAssets& assets, QWidget* parent = nullptr);

    void setTexts(const core::CopyText& copy, const core::PersonalDetails& profile);
    // The date and clock pills.
    void setMoment(const QDateTime& now, const core::CopyText& copy);

    QLabel* greeting() const { return greeting_; }
    QLabel* phoneLine() const { return phone_; }
    InfoPill* dayPill() const { return dayPill_; }
    InfoPill* timePill() const { return timePill_; }
    BusyButton* sosButton() const { return sos_; }
    QPushButton* clearButton() const { return clear_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    void fitRows();

    Kicker* kicker_;
    QLabel* greeting_;
    QLabel* description_;
    InfoPill* dayPill_;
    InfoPill* timePill_;
    QLabel* phone_;
    BusyButton* sos_;
    QPushButton* clear_;
    QBoxLayout* pills_;
    QBoxLayout* buttons_;
};

}  // namespace mirelo::ui
