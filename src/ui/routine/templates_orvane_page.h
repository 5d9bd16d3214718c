#pragma once

#include <qcoro/qcorotask.h>
#include <QList>
#include <QPointer>
#include <functional>

#include "ui/widgets/app_page.h"

namespace mirelo::core {
struct RoutineTemplate;
}  // namespace mirelo::core

namespace mirelo::core {
class AppState;
}  // namespace mirelo::core

namespace mirelo::ui {

class AppAssets;
class TemplateCard;

// The ten ready-made routines, in Portuguese whatever the interface language. Using one
// replaces the routine, after a confirmation when there are tasks to lose; the page stays open.
class TemplatesOrvanePage : public AppPage {
    Q_OBJECT

  public:
    using ApplyTemplate = std::function<QCoro::Task<>(const core::RoutineTemplate&)>;

    TemplatesOrvanePage(core::AppState& state, const AppAssets& assets, bool hasTasks,
                        ApplyTemplate apply, QWidget* parent = nullptr);

    // Whether the person has any task now; asked again on every change of the state.
    void setHasTasks(bool hasTasks) { hasTasks_ = hasTasks; }
    bool hasTasks() const { return hasTasks_; }
    const QList<TemplateCard*>& cards() const { return cards_; }

  private:
    QCoro::Task<> _useTemplate(const core::RoutineTemplate& routineTemplate);
    QCoro::Task<bool> confirmReplacement(const core::RoutineTemplate& routineTemplate);
    void setApplying(bool applying);

    core::AppState& state_;
    const AppAssets& assets_;
    bool hasTasks_;
    ApplyTemplate apply_;
    QList<TemplateCard*> cards_;
    bool applying_ = false;
    // The button that had the focus when applying began, to have it again after.
    QPointer<QWidget> refocus_;
};

}  // namespace mirelo::ui
