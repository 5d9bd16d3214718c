#pragma once

#include <qcoro/qcorotask.h>

#include "ui/app_scope.h"
#include "ui/widgets/app_page.h"

namespace mirelo::ui {

class CheckInForm;
class RecentCheckInsCard;

// The daily check-in tab: the check-in card and the newest check-ins. The person's choices live
// as long as the page, which lives as long as the home shell.
class CheckInPage : public AppPage {
    Q_OBJECT

  public:
    explicit CheckInPage(const AppScope& scope, QWidget* parent = nullptr);

    CheckInForm* form() const { return form_; }
    RecentCheckInsCard* recent() const { return recent_; }
    bool isSaving() const;

  private:
    void refresh();
    void save();

    AppScope scope_;
    CheckInForm* form_;
    RecentCheckInsCard* recent_;
};

}  // namespace mirelo::ui
