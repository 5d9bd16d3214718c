/*
 * Builds the cards of the calm page once and from then on writes the state into them. A click
 * never changes the widgets' texts directly: it starts a save on the state, whose change signal
 * leads back to refresh(). Texts are written at every refresh, while pictures and guided steps are
 * renewed only when a remembered key differs. Tiles and exercise rows are matched to the core's
 * tables by position, and the selected feeling is recognised by its address in the table.
 */
#include "ui/wellbeing/calm_page.h"

#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/detached_task.h"
#include "core/feelings.h"
#include "core/profile_choices.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/wellbeing/calm_exercise_row.h"
#include "ui/wellbeing/calm_exercise_sheet.h"
#include "ui/wellbeing/caregiver_contact.h"
#include "ui/wellbeing/emotion_choice_tile.h"
#include "ui/wellbeing/emotion_preview_image.h"
#include "ui/wellbeing/feeling_color.h"
#include "ui/widgets/app_button.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/choice_group.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/kicker.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/responsive_grid.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/smooth_scroll.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {
namespace {

// The kicker of this screen is a fixed name, the same in every language.
constexpr auto kKicker = "DaveZazed";
constexpr double kTileAspect = 0.82;
// Columns follow the width of the whole card; the grid sits inside its padding and border.
constexpr int kCardInset = 2 * (metrics::cardPadding + metrics::borderWidth);
// Both limits are widths of the card, so kCardInset is taken off before they are compared with the
// grid's own width.
constexpr int kFiveColumnsFrom = 720;
constexpr int kThreeColumnsFrom = 520;

QLabel* makeText(const char* role) {
    auto* label = new TextLabel();
    setStyleRole(*label, role);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

// The cards appear in the order of the build calls. All of them must come before refresh(), which
// writes to widgets from each card without checking for null.
CalmPage::CalmPage(const AppScope& scope, QWidget* parent)
    : AppPage(scope.state, parent), scope_(scope), feelingChoice_(new ChoiceGroup(this)) {
    setObjectName(QStringLiteral("calmPage"));
    buildFeelingCard();
    buildExercisesCard();
    buildProfileCard();
    buildCurrentFeelingCard();
    buildGuidedCard();
    connect(&scope_.state, &core::AppState::changed, this, &CalmPage::refresh);
    refresh();
}

// Tiles enter the list and the choice group in the order of kFeelings, so one index fits all
// three; refresh() and showSavedFeeling() rely on this.
void CalmPage::buildFeelingCard() {
    feelingCard_ = new AppCard();
    feelingCard_->setObjectName(QStringLiteral("feelingCard"));
    kicker_ = new Kicker(QString::fromLatin1(kKicker));
    title_ = new SectionTitle();
    intro_ = makeText("body");
    auto* tiles = new QWidget();
    tiles->setObjectName(QStringLiteral("feelingGrid"));
    // Each pair is a least width and its columns: a card 720 wide gets five, one of 600 gets three
    // and one of 400 gets two.
    grid_ = new ResponsiveGrid(
        {{kFiveColumnsFrom - kCardInset, 5}, {kThreeColumnsFrom - kCardInset, 3}, {0, 2}},
        metrics::tileSpacing, kTileAspect, tiles);
    for (const core::Feeling& feeling : core::kFeelings) {
        const QColor color = feelingColor(feeling);
        auto* tile = new EmotionChoiceTile(
            color, scope_.assets.icon(QString::fromLatin1(feeling.icon), color.rgba()), tiles);
        tile->setObjectName(QStringLiteral("feeling_") + QString::fromLatin1(feeling.id));
        grid_->addWidget(tile);
        tiles_.append(tile);
        feelingChoice_->addButton(tile);
    }
    // The group reports a position, which is turned into the feeling's id because the state saves
    // by id.
    connect(feelingChoice_, &ChoiceGroup::chosen, this, [this](int index) {
        const QString id = QString::fromLatin1(core::kFeelings.at(index).id);
        chooseFeeling(id);
    });
    QVBoxLayout* body = feelingCard_->body();
    body->addWidget(kicker_);
    body->addWidget(title_);
    body->addWidget(intro_);
    body->addSpacing(metrics::spaceXs);
    body->addWidget(tiles);
    addPart(feelingCard_);
}

// Makes one row per entry of kCalmExercises in table order, still without texts; refresh() fills
// them in by the same index.
void CalmPage::buildExercisesCard() {
    auto* card = new AppCard();
    card->setObjectName(QStringLiteral("exercisesCard"));
    exercisesTitle_ = new SectionTitle();
    QVBoxLayout* body = card->body();
    body->addWidget(exercisesTitle_);
    body->setSpacing(metrics::spaceXs);
    for (const core::CalmExercise& exercise : core::kCalmExercises) {
        auto* row = new CalmExerciseRow(scope_.assets, QString::fromLatin1(exercise.icon));
        row->setObjectName(QString::fromLatin1(exercise.titleKey));
        // The captured reference names the table entry itself, not the loop variable, so it stays
        // valid for later clicks.
        connect(row, &QAbstractButton::clicked, this,
                [this, &exercise] { openExercise(exercise); });
        body->addWidget(row);
        exerciseRows_.append(row);
    }
    addPart(card);
}

void CalmPage::buildProfileCard() {
    // Title and body start empty here; refresh() puts them together from the profile.
    profileRow_ = new InfoRow(scope_.assets, QStringLiteral("badge"), {}, {});
    profileRow_->setObjectName(QStringLiteral("profileSnapshot"));
    auto* card = new AppCard(profileRow_);
    addPart(card);
}

// Combines the picture and message of the feeling with the urgent notice and the SOS button. The
// card is also kept in a member, as showSavedFeeling() scrolls to it.
void CalmPage::buildCurrentFeelingCard() {
    auto* card = new AppCard();
    card->setObjectName(QStringLiteral("currentFeelingCard"));
    currentFeelingCard_ = card;
    preview_ = new EmotionPreviewImage();
    preview_->setObjectName(QStringLiteral("feelingPreview"));
    feelingName_ = makeText("feelingName");
    feelingName_->setObjectName(QStringLiteral("feelingName"));
    feelingMessage_ = makeText("body");
    feelingMessage_->setObjectName(QStringLiteral("feelingMessage"));
    auto* texts = new QVBoxLayout();
    texts->setSpacing(metrics::spaceSm);
    texts->addWidget(feelingName_);
    texts->addWidget(feelingMessage_);
    texts->addStretch(1);
    auto* top = new QHBoxLayout();
    top->setSpacing(metrics::spaceXl);
    top->addWidget(preview_, 0, Qt::AlignTop);
    top->addLayout(texts, 1);

    urgentNotice_ = new NoticeBox(scope_.assets, QStringLiteral("error"), {}, {});
    urgentNotice_->setObjectName(QStringLiteral("urgentNotice"));
    caregiverContact_ = new CaregiverContact(scope_.assets);
    caregiverContact_->setObjectName(QStringLiteral("caregiverContact"));
    // The contact belongs to the notice, so refresh() has to show or hide only the notice.
    urgentNotice_->addBelow(caregiverContact_);
    sosButton_ = new BusyButton(ButtonKind::danger, {});
    sosButton_->setObjectName(QStringLiteral("sosButton"));
    sosButton_->setIdleIcon(
        scope_.assets.icon(QStringLiteral("emergency"), buttonContentColor(ButtonKind::danger)));
    connect(sosButton_, &QPushButton::clicked, this, &CalmPage::recordSos);

    QVBoxLayout* body = card->body();
    body->addLayout(top);
    body->addWidget(urgentNotice_);
    // The button sits in the card and not in the notice, so it stays available when the feeling is
    // not urgent.
    body->addWidget(sosButton_, 0, Qt::AlignLeft);
    addPart(card);
}

// Leaves the rows' layout empty; refreshGuidedSteps() fills it at the first refresh.
void CalmPage::buildGuidedCard() {
    auto* card = new AppCard();
    card->setObjectName(QStringLiteral("guidedCard"));
    guidedTitle_ = new SectionTitle();
    guidedRows_ = new QVBoxLayout();
    guidedRows_->setSpacing(metrics::spaceLg);
    card->body()->addWidget(guidedTitle_);
    card->body()->addLayout(guidedRows_);
    addPart(card);
}

// Reads the rows back from the layout, so there is no second list to keep in step when they are
// replaced. Each layout item is an indenting holder with the InfoRow inside it.
QList<InfoRow*> CalmPage::guidedRows() const {
    QList<InfoRow*> rows;
    for (int index = 0; index < guidedRows_->count(); ++index) {
        if (QWidget* holder = guidedRows_->itemAt(index)->widget()) {
            rows.append(holder->findChild<InfoRow*>());
        }
    }
    return rows;
}

// Runs at the end of the constructor and at every change of the state, whatever changed. It must
// therefore stay cheap and give the same result when repeated, which is why the two costly parts
// at the end check their keys first.
void CalmPage::refresh() {
    const core::AppState& state = scope_.state;
    const core::CopyText copy = state.copy();
    const core::Feeling& selected = state.selectedFeeling();

    title_->setText(copy.t(QStringLiteral("calmTitle")));
    intro_->setText(copy.t(QStringLiteral("calmIntro")));
    for (int index = 0; index < tiles_.size(); ++index) {
        const core::Feeling& feeling = core::kFeelings.at(static_cast<std::size_t>(index));
        EmotionChoiceTile* tile = tiles_.at(index);
        const QString label = copy.t(QString::fromLatin1(feeling.labelKey));
        tile->setText(label);
        tile->setAccessibleName(label);
        // Compares addresses, not contents: this works because selectedFeeling() returns a
        // reference to an entry of kFeelings, and a copy would never match.
        if (&feeling == &selected) {
            feelingChoice_->setChosen(index);
        }
    }

    exercisesTitle_->setText(copy.t(QStringLiteral("calmExercises")));
    for (int index = 0; index < exerciseRows_.size(); ++index) {
        const core::CalmExercise& exercise =
            core::kCalmExercises.at(static_cast<std::size_t>(index));
        exerciseRows_.at(index)->setTexts(copy.t(QString::fromLatin1(exercise.titleKey)),
                                          copy.t(QString::fromLatin1(exercise.bodyKey)));
    }

    const core::PersonalDetails& details = state.personalDetails();
    profileRow_->setTitle(copy.t(QStringLiteral("profileSnapshot")));
    // Gives one line in the form "age label: age | gender label: gender", with all four parts
    // translated.
    profileRow_->setBody(copy.t(QStringLiteral("ageRange")) + QStringLiteral(": ") +
                         copy.t(core::ageRangeTextKey(details.ageRange)) + QStringLiteral(" | ") +
                         copy.t(QStringLiteral("gender")) + QStringLiteral(": ") +
                         copy.t(core::genderTextKey(details.gender)));

    feelingName_->setText(copy.t(QString::fromLatin1(selected.labelKey)));
    feelingMessage_->setText(copy.t(QString::fromLatin1(selected.messageKey)));
    urgentNotice_->setVisible(selected.urgent);
    // A number made only of spaces counts as none, and the contact then shows the general
    // caregiver label instead.
    const QString phone = details.caregiverPhone.trimmed();
    urgentNotice_->row()->setTitle(copy.t(QStringLiteral("urgentFeeling")));
    caregiverContact_->setText(phone.isEmpty() ? copy.t(QStringLiteral("caregiverPhone")) : phone);
    sosButton_->setText(copy.t(QStringLiteral("sendSos")));
    sosButton_->setAccessibleName(sosButton_->text());

    guidedTitle_->setText(copy.t(QStringLiteral("activeSupportPath")));
    refreshPictures();
    refreshGuidedSteps();
}

// The tiles' pictures are read again only when the profile's age group or gender changes them;
// the preview shows the chosen tile's picture.
void CalmPage::refreshPictures() {
    const core::AppState& state = scope_.state;
    // The path of the first feeling stands for the whole set, so one comparison decides whether
    // all the tiles need new pictures.
    const QString tilesKey = state.emotionAssetPathFor(core::kFeelings.front());
    if (tilesKey != shownTilesKey_) {
        shownTilesKey_ = tilesKey;
        // Clearing the key makes the code below set the preview again, since it takes its picture
        // from a tile that is about to change.
        shownPreviewKey_.clear();
        for (int index = 0; index < tiles_.size(); ++index) {
            const core::Feeling& feeling = core::kFeelings.at(static_cast<std::size_t>(index));
            tiles_.at(index)->setPicture(
                scope_.assets.assetImage(state.emotionAssetPathFor(feeling)));
        }
    }
    const core::Feeling& selected = state.selectedFeeling();
    const QString previewKey = state.emotionAssetPathFor(selected);
    if (previewKey == shownPreviewKey_) {
        return;
    }
    shownPreviewKey_ = previewKey;
    // Finds the position of the selected feeling by address, as refresh() does. Without a match
    // the index equals the table's size, which is past the last tile, and the picture is then read
    // from the assets.
    const auto chosen = std::find_if(core::kFeelings.begin(), core::kFeelings.end(),
                                     [&](const core::Feeling& f) { return &f == &selected; });
    const int index = static_cast<int>(chosen - core::kFeelings.begin());
    // Normally reuses the picture the tile already holds, which saves reading the same image
    // twice.
    preview_->setFeeling(feelingColor(selected), index < tiles_.size()
                                                     ? tiles_.at(index)->picture()
                                                     : scope_.assets.assetImage(previewKey));
}

// The rows are made again only when the feeling or the language changes.
void CalmPage::refreshGuidedSteps() {
    const core::AppState& state = scope_.state;
    const core::Feeling& selected = state.selectedFeeling();
    // Joins both things the rows depend on: an id of "calm" with the locale "en" would give
    // "calm/en". Any other change of the state leaves the key equal and the rows untouched.
    const QString key = QString::fromLatin1(selected.id) + QLatin1Char('/') + state.localeCode();
    if (key == shownStepsKey_) {
        return;
    }
    shownStepsKey_ = key;
    // takeAt() hands the item over, and a layout item does not own its widget, so both are
    // deleted, the widget first because it is reached through the item. The loop ends when the
    // empty layout returns null.
    while (QLayoutItem* item = guidedRows_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const core::CopyText copy = state.copy();
    // Nested steps become one list in which each entry keeps its depth.
    const QList<core::FlatGuidedStep> steps =
        core::flattenGuidedSteps(core::guidedStepsFor(selected));
    for (int index = 0; index < steps.size(); ++index) {
        const core::FlatGuidedStep& flat = steps.at(index);
        auto* holder = new QWidget();
        holder->setObjectName(QStringLiteral("guidedStep"));
        holder->setProperty("depth", flat.depth);
        auto* layout = new QHBoxLayout(holder);
        // The indent grows with depth while the numbering runs on through all levels: the third
        // entry at depth 1 is titled "3. " and moved in by one depthIndent.
        layout->setContentsMargins(flat.depth * metrics::depthIndent, 0, 0, 0);
        layout->addWidget(new InfoRow(scope_.assets, QStringLiteral("check_circle"),
                                      QString::number(index + 1) + QStringLiteral(". ") +
                                          copy.t(QString::fromLatin1(flat.step->titleKey)),
                                      copy.t(QString::fromLatin1(flat.step->detailKey)), holder));
        guidedRows_->addWidget(holder);
    }
}

// Ignores a choice while an earlier one is being saved. The id is captured by value because the
// operation may outlive this call's argument.
void CalmPage::chooseFeeling(const QString& id) {
    if (choosing_) {
        return;
    }
    core::AppState& state = scope_.state;
    // The save reports its busy state through showBusy, which is what sets and clears choosing_.
    startSaveWithFeedback(state, [&state, id] { return state.updateFeeling(id); },
                          {.page = this,
                           .where = "updateFeeling",
                           .showBusy = [this](bool busy) { choosing_ = busy; },
                           .doneKey = QStringLiteral("feelingSaved"),
                           .finished = [this](bool saved) { showSavedFeeling(saved); }});
}

void CalmPage::showSavedFeeling(bool saved) {
    // A choice that was not saved, or made while another was saving, shows what was kept.
    const core::Feeling& kept = scope_.state.selectedFeeling();
    // Marks the tile of the kept feeling, which moves the mark back if the clicked one was not
    // accepted.
    for (int index = 0; index < tiles_.size(); ++index) {
        if (&core::kFeelings.at(static_cast<std::size_t>(index)) == &kept) {
            feelingChoice_->setChosen(index);
        }
    }
    // A failed save leaves the page where it is. With this page as the timer's context, the scroll
    // is dropped if the page is destroyed first.
    if (saved) {
        // The message of the feeling lies below the tiles; once the page has laid out its new
        // text, it glides into view while the keyboard stays on the tile.
        QTimer::singleShot(0, this,
                           [this] { scrollSmoothlyIntoView(*this, *currentFeelingCard_); });
    }
}

// A person who needs to calm down is never kept from the exercise by a failed save.
void CalmPage::openExercise(const core::CalmExercise& exercise) {
    // The flag is held from the click through the save until the sheet has closed, so repeated
    // clicks cannot stack up sheets.
    if (opening_) {
        return;
    }
    opening_ = true;
    core::AppState& state = scope_.state;
    startSaveWithFeedback(
        state,
        [&state, &exercise] {
            return state.recordCalmStepUsed(QString::fromLatin1(exercise.titleKey));
        },
        {.page = this, .where = "recordCalmStepUsed", .finished = [this, &exercise](bool) {
             // The callback cannot wait for the sheet, so it is started as a detached task,
             // whatever the result of the save.
             core::startDetached(showExercise(exercise), "showCalmExercise");
         }});
}

// Holds the page only through a QPointer across the wait, because the page may be gone when the
// sheet closes; opening_ is reset only if it still exists. The temporary copy of the texts lives
// until the awaited expression is finished.
QCoro::Task<> CalmPage::showExercise(const core::CalmExercise& exercise) {
    const QPointer<CalmPage> self(this);
    co_await showCalmExercise(this, exercise, scope_.state.copy(), scope_.assets);
    if (self != nullptr) {
        opening_ = false;
    }
}

// Hands the button to the save along with the text for success, and so needs no busy flag or
// finished callback of its own.
void CalmPage::recordSos() {
    core::AppState& state = scope_.state;
    startSaveWithFeedback(state, [&state] { return state.sendSos(); },
                          {.page = this,
                           .where = "sendSos",
                           .button = sosButton_,
                           .doneKey = QStringLiteral("sosSent")});
}

}  // namespace mirelo::ui
