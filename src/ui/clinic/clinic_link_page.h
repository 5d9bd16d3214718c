#pragma once

#include <qcoro/qcorotask.h>

#include "ui/app_scope.h"
#include "ui/widgets/app_page.h"

class QLabel;
class QLineEdit;

namespace mirelo::ui {

class BusyButton;
class CheckBoxRow;
class DecoratedField;
class NoticeBox;
class SectionTitle;

// The clinic tab: links the app to the clinic with the person's e-mail address, the link code
// the clinic gave them and their consent. The same form shows whether linked or not; unlinking
// is done from Settings.
class ClinicLinkPage : public AppPage {
    Q_OBJECT

  public:
    explicit ClinicLinkPage(const AppScope& scope, QWidget* parent = nullptr);

    NoticeBox* notice() const { return notice_; }
    QLineEdit* emailField() const { return email_; }
    QLineEdit* codeField() const { return code_; }
    CheckBoxRow* consent() const { return consent_; }
    BusyButton* connectButton() const { return connect_; }
    bool isLinking() const;

  private:
    void refresh();
    void _connect();

    AppScope scope_;
    SectionTitle* title_;
    QLabel* intro_;
    NoticeBox* notice_;
    QLineEdit* email_;
    QLineEdit* code_;
    DecoratedField* emailField_;
    DecoratedField* codeField_;
    CheckBoxRow* consent_;
    BusyButton* connect_;
};

}  // namespace mirelo::ui
