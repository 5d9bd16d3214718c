/*
 * Gives the kit's pages only the state and the assets, leaving the platform services behind.
 */
#include "ui/app_scope.h"

#include "core/app_state.h"

namespace mirelo::ui {

KitScope AppScope::kit() const {
    return {state, assets};
}

}  // namespace mirelo::ui
