// The level UI is busy for `wait-idle` of input scripts (engine/app/idle.h) while one of
// its item bars slides: a tween runs on a bar or on a bar beside it (the second bars
// stand next to the first).
#include "engine/app/idle.h"
#include "engine/core/find.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "src/shell/framework/base_game_ui_controller.h"

namespace {

bool Sliding(const engine::Ref<engine::RectTransform>& bar) {
    if (!bar) return false;
    if (engine::Tweens::IsTweening(*bar, true)) return true;
    if (engine::Transform* parent = bar->parent())
        for (int i = 0; i < parent->childCount(); ++i)
            if (engine::Tweens::IsTweening(*parent->GetChild(i), true)) return true;
    return false;
}

const bool kRegistered = (engine::Idle::AddBusyCondition("an item bar is sliding",
                                                         [] {
                                                             for (auto* ui : engine::FindObjectsOfType<BaseGameUIController>())
                                                                 if (Sliding(ui->firstBar) || Sliding(ui->secondBar) ||
                                                                     Sliding(ui->bottomFirstBar) ||
                                                                     Sliding(ui->bottomSecondBar))
                                                                     return true;
                                                             return false;
                                                         }),
                          true);

}  // namespace
