#include "src/levels/level5/scene_starter.h"

#include "engine/core/core.h"
#include "src/levels/level5/game_view_controller.h"

namespace Level5 {

void SceneStarter::Update() {
    GameViewController* v = view.get();
    if (!v) return;
    if (!barsStarted_) {
        if (!v->isPreloaded()) return;
        barsStarted_ = true;
        for (const auto& bar : v->secondIconNameList)
            if (bar)
                for (int i = 0; i < bar->transform().childCount(); ++i)
                    v->addIconStickerListeners(bar->transform().GetChild(i)->gameObject());
        v->NextSecondBars();
        return;
    }
    if (eatStarted_ || !v->decoratingDone()) return;
    // The popup opens in the same call that marks decorating done; wait until it closes.
    if (engine::SceneObject::Find(sharePopupPath)) return;
    eatStarted_ = true;
    v->gameObject().SendMessage("EatingScence", engine::SendMessageOptions::RequireReceiver);
}

}  // namespace Level5
