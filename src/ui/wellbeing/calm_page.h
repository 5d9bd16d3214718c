/*
 * Declares a page whose widgets are made once by the build methods and updated in place by the
 * refresh methods. The guided steps are the exception: their rows are deleted and made again.
 * Clicks go through chooseFeeling(), openExercise() and recordSos(), each of which starts a save
 * on the shared state, and two flags keep a running choice or open exercise from being started
 * twice.
 */
#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QPointer>
#include <QString>

#include "ui/app_scope.h"
#include "ui/widgets/app_page.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace mirelo::core {
struct CalmExercise;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppCard;
class CalmExerciseRow;
class EmotionChoiceTile;
class EmotionPreviewImage;
class InfoRow;
class Kicker;
class BusyButton;
class ChoiceGroup;
class NoticeBox;
class CaregiverContact;
class ResponsiveGrid;
class SectionTitle;

// The calm tab: choosing a feeling, the calming exercises, the support profile, the current
// feeling with the SOS button, and the guided steps for that feeling. Everything it shows follows
// the state.
class CalmPage : public AppPage {
    Q_OBJECT

  public:
    explicit CalmPage(const AppScope& scope, QWidget* parent = nullptr);

    AppCard* feelingCard() const { return feelingCard_; }
    ResponsiveGrid* feelingGrid() const { return grid_; }
    // In the order of core::kFeelings, one tile for each.
    const QList<EmotionChoiceTile*>& feelingTiles() const { return tiles_; }
    // In the order of core::kCalmExercises, one row for each.
    const QList<CalmExerciseRow*>& exerciseRows() const { return exerciseRows_; }
    EmotionPreviewImage* preview() const { return preview_; }
    NoticeBox* urgentNotice() const { return urgentNotice_; }
    CaregiverContact* caregiverContact() const { return caregiverContact_; }
    BusyButton* sosButton() const { return sosButton_; }
    // The guided steps shown now, in order.
    QList<InfoRow*> guidedRows() const;

  private:
    void buildFeelingCard();
    void buildExercisesCard();
    void buildProfileCard();
    void buildCurrentFeelingCard();
    void buildGuidedCard();
    void refresh();
    void refreshPictures();
    void refreshGuidedSteps();

    void chooseFeeling(const QString& id);
    void showSavedFeeling(bool saved);
    void openExercise(const core::CalmExercise& exercise);
    // Completes when the sheet has closed, and lets the next exercise open.
    QCoro::Task<> showExercise(const core::CalmExercise& exercise);
    void recordSos();

    AppScope scope_;
    AppCard* feelingCard_ = nullptr;
    AppCard* currentFeelingCard_ = nullptr;
    Kicker* kicker_ = nullptr;
    SectionTitle* title_ = nullptr;
    QLabel* intro_ = nullptr;
    ResponsiveGrid* grid_ = nullptr;
    // Filled only by buildFeelingCard(); the position of a tile is the index of its feeling.
    QList<EmotionChoiceTile*> tiles_;
    ChoiceGroup* feelingChoice_ = nullptr;
    SectionTitle* exercisesTitle_ = nullptr;
    QList<CalmExerciseRow*> exerciseRows_;
    InfoRow* profileRow_ = nullptr;
    EmotionPreviewImage* preview_ = nullptr;
    QLabel* feelingName_ = nullptr;
    QLabel* feelingMessage_ = nullptr;
    NoticeBox* urgentNotice_ = nullptr;
    CaregiverContact* caregiverContact_ = nullptr;
    BusyButton* sosButton_ = nullptr;
    SectionTitle* guidedTitle_ = nullptr;
    QVBoxLayout* guidedRows_ = nullptr;
    // The three keys record what is on display. They start empty, so the first refresh finds a
    // difference and fills the pictures and steps.
    QString shownTilesKey_;
    QString shownPreviewKey_;
    QString shownStepsKey_;
    // True while a chosen feeling is being saved.
    bool choosing_ = false;
    // True from a click on an exercise until its sheet has closed, the save in between included.
    bool opening_ = false;
};

}  // namespace mirelo::ui
