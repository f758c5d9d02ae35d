/*
 * Removes the button's own object from the scene through a coroutine begun in Start.
 */
#include "src/bridge/more_game_button.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"

void MoreGameButton::Start() { StartCoroutine(RemoveSelf()); }

engine::Routine MoreGameButton::RemoveSelf() {
    engine::Destroy(gameObject());
    co_await engine::NextFrame();
}
