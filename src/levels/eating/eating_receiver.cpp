/*
 * Looks up the eat receiver afresh at each call, giving up with null as soon as the page, level or
 * view does not fit.
 */
#include "src/levels/eating/eating_receiver.h"

#include "engine/core/scene_object.h"
#include "src/shell/framework/game_page_manager.h"

namespace eating {

EatingReceiver* LevelEatReceiver(int level) {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    if (!page || page->currentLevelIndex != level) return nullptr;
    BaseGameViewController* view = page->baseGameViewController.get();
    if (!view) return nullptr;
    // The view itself wins over the components beside it; among those, the first match is taken.
    if (auto* own = dynamic_cast<EatingReceiver*>(view)) return own;
    for (engine::Component* c : view->gameObject().GetComponents<engine::Component>())
        if (auto* r = dynamic_cast<EatingReceiver*>(c)) return r;
    return nullptr;
}

}  // namespace eating
