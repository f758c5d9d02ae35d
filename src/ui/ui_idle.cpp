// What keeps the game busy for `wait-idle` of input scripts (engine/app/idle.h): an input
// blocker up, the loading overlay, a popup opening or closing. The level UI adds its
// sliding bars (src/shell/framework/ui_controller_idle.cpp).
#include <algorithm>

#include "engine/app/idle.h"
#include "engine/core/find.h"
#include "src/ui/base_popup.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"
#include "src/ui/ui_services.h"

namespace {

const bool kRegistered = [] {
    engine::Idle::AddBusyCondition("an input blocker is up", [] {
        return UiServices::worldInputBlocked() ||
               std::any_of(BlockLayer::blocks.begin(), BlockLayer::blocks.end(),
                           [](const engine::Ref<BlockLayer>& b) { return static_cast<bool>(b); });
    });
    engine::Idle::AddBusyCondition("the loading overlay is up", [] { return static_cast<bool>(Loading::current); });
    engine::Idle::AddBusyCondition("a popup is opening or closing", [] {
        for (BasePopUp* p : engine::FindObjectsOfType<BasePopUp>())
            if (!p->isShown() || p->isClosing()) return true;
        return false;
    });
    return true;
}();

}  // namespace
