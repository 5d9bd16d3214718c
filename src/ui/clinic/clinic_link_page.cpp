/*
 * Builds the clinic form once, with empty texts, and lets refresh() fill in everything that
 * depends on the state or the language. The state's changed() signal runs refresh() again, so a
 * new link or another language shows without rebuilding the page. Submitting goes the other way:
 * the button or Enter in a field calls _connect(), which copies the form's values and hands the
 * link attempt to startSaveWithFeedback. The page keeps no link status of its own; it reads the
 * state and the button.
 */
#include "ui/clinic/clinic_link_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "core/app_state.h"
#include "core/copy_text.h"
#include "core/detached_task.h"
#include "ui/clinic/clinic_link_error_message.h"
#include "ui/save_with_feedback.h"
#include "ui/theme/app_assets.h"
#include "ui/theme/orvane_theme.h"
#include "ui/theme/spacing.h"
#include "ui/widgets/app_card.h"
#include "ui/widgets/app_check_box.h"
#include "ui/widgets/busy_button.h"
#include "ui/widgets/check_box_row.h"
#include "ui/widgets/info_row.h"
#include "ui/widgets/input_decoration.h"
#include "ui/widgets/notice_box.h"
#include "ui/widgets/section_title.h"
#include "ui/widgets/snack_host.h"
#include "ui/widgets/text_label.h"

namespace mirelo::ui {

// Members are initialised in the order the header declares them, so email_ and code_ must stay
// declared before the DecoratedFields that wrap them. The widgets start without a parent and get
// one when they are laid out in the card below.
ClinicLinkPage::ClinicLinkPage(const AppScope& scope, QWidget* parent)
    : AppPage(scope.state, parent),
      scope_(scope),
      title_(new SectionTitle()),
      intro_(new TextLabel()),
      notice_(new NoticeBox(scope.assets, QStringLiteral("lock"), QString(), QString())),
      email_(new QLineEdit()),
      code_(new QLineEdit()),
      emailField_(new DecoratedField(email_, {})),
      codeField_(new DecoratedField(code_, {})),
      consent_(new CheckBoxRow()),
      connect_(new BusyButton(ButtonKind::filled, QString())) {
    setObjectName(QStringLiteral("clinicLinkPage"));
    title_->setObjectName(QStringLiteral("clinicTitle"));
    intro_->setObjectName(QStringLiteral("clinicIntro"));
    notice_->setObjectName(QStringLiteral("clinicNotice"));
    email_->setObjectName(QStringLiteral("patientEmailField"));
    code_->setObjectName(QStringLiteral("linkCodeField"));
    consent_->setObjectName(QStringLiteral("consentRow"));
    consent_->box()->setObjectName(QStringLiteral("consentCheck"));
    connect_->setObjectName(QStringLiteral("linkPatientButton"));
    setStyleRole(*intro_, "body");
    intro_->setWordWrap(true);
    // Hints for on-screen keyboards and other input methods only; they check nothing, so any text
    // can still arrive from the field.
    email_->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase |
                                Qt::ImhNoPredictiveText);
    // The code is marked as sensitive so that an input method does not keep it among its
    // suggestions.
    code_->setInputMethodHints(Qt::ImhNoAutoUppercase | Qt::ImhNoPredictiveText |
                               Qt::ImhSensitiveData);
    connect_->setIdleIcon(
        scope.assets.icon(QStringLiteral("link"), buttonContentColor(ButtonKind::filled)));

    auto* card = new AppCard();
    QVBoxLayout* form = card->body();
    form->setSpacing(metrics::partSpacing);
    auto* heading = new QVBoxLayout();
    heading->setSpacing(metrics::spaceSm);
    heading->addWidget(title_);
    heading->addWidget(intro_);
    form->addLayout(heading);
    form->addWidget(notice_);
    form->addWidget(emailField_);
    form->addWidget(codeField_);
    form->addWidget(consent_);
    form->addWidget(connect_, 0, Qt::AlignLeft);
    addPart(card);

    // Has to come after the widgets are in the card: Qt refuses a tab order between widgets of
    // different windows, and a widget without a parent counts as its own window.
    setTabOrder(email_, code_);
    setTabOrder(code_, consent_->box());
    setTabOrder(consent_->box(), connect_);

    const auto submit = [this] { _connect(); };
    connect(connect_, &QPushButton::clicked, this, submit);
    connect(email_, &QLineEdit::returnPressed, this, submit);
    connect(code_, &QLineEdit::returnPressed, this, submit);
    connect(&scope_.state, &core::AppState::changed, this, &ClinicLinkPage::refresh);
    // The first fill; until here the title, the labels and the button have no text.
    refresh();
}

// Texts and the notice follow the state; the fields keep what was typed. The consent tick always
// shows the stored consent, so a tick that has not led to a link yet does not outlive a change.
void ClinicLinkPage::refresh() {
    const core::AppState& state = scope_.state;
    const core::CopyText copy = state.copy();
    const auto t = [&copy](const char* key) { return copy.t(QString::fromLatin1(key)); };
    title_->setText(t("clinicTitle"));
    title_->setAccessibleName(title_->text());
    intro_->setText(t("clinicIntro"));

    InfoRow* notice = notice_->row();
    if (state.clinicLinked()) {
        notice->setIcon(scope_.assets.icon(QStringLiteral("verified_user"), colors::primary));
        notice->setTitle(t("clinicLinked"));
        notice->setBody(t("patientEmail") + QStringLiteral(": ") + state.clinicPatientEmail());
    } else {
        notice->setIcon(scope_.assets.icon(QStringLiteral("lock"), colors::primary));
        notice->setTitle(t("clinicNotLinked"));
        notice->setBody(t("privacyBulletConsent"));
    }

    emailField_->setDecoration(inputDecoration(t("patientEmail")));
    codeField_->setDecoration(inputDecoration(t("linkCode")));
    // Only an empty field takes the stored address, so a refresh in the middle of typing
    // overwrites nothing. A field the person has cleared is filled again at the next change if an
    // address is stored.
    if (email_->text().isEmpty() && !state.clinicPatientEmail().isEmpty()) {
        email_->setText(state.clinicPatientEmail());
    }
    consent_->setText(t("consentShare"));
    consent_->box()->setChecked(state.clinicConsentGranted());
    connect_->setText(t("linkPatient"));
    connect_->setAccessibleName(connect_->text());
}

// Runs one link attempt. Nothing is checked here: an unticked box or an empty field goes to
// linkClinic() as it is, and a failure comes back as a text through clinicLinkErrorMessage.
void ClinicLinkPage::_connect() {
    core::AppState& state = scope_.state;
    // The values are copied at the moment of submitting, so later typing or a refresh of the tick
    // cannot alter the attempt. Only outer spaces go: " AB 12 " is sent as "AB 12". The operation
    // captures the state and not the page, so it does not touch these widgets while it runs.
    startSaveWithFeedback(state,
                          [&state, consent = consent_->box()->isChecked(),
                           email = email_->text().trimmed(), code = code_->text().trimmed()] {
                              return withoutResult(state.linkClinic(consent, email, code));
                          },
                          {.page = this,
                           .where = "linkClinic",
                           .button = connect_,
                           .doneKey = QStringLiteral("clinicLinked"),
                           .failureText = clinicLinkErrorMessage});
}

// Read from the button, which is handed to the save helper as the one to mark, so there is no
// second flag to keep in step.
bool ClinicLinkPage::isLinking() const {
    return connect_->isBusy();
}

}  // namespace mirelo::ui
