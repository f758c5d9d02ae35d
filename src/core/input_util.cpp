/*
 * Answers pointer-over-UI queries from a shared override flag, the current event system and a
 * raycast. CheckMouseOnUI tries the cheap flag first and runs PointerTest only when it is false.
 * Without an event system both tests report false.
 */
#include "src/core/input_util.h"

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/ui/event_system.h"

bool InputUtil::isOnUI = false;
std::vector<engine::RaycastResult> InputUtil::_raycastResultList;

namespace {
// Statics outlive an engine reset, so the flag and the old hits are cleared here.
const bool kReset = (engine::Engine::OnReset([] {
                         InputUtil::isOnUI = false;
                         InputUtil::_raycastResultList.clear();
                     }),
                     true);
}  // namespace

bool InputUtil::CheckMouseOnUI() { return isOnUI || PointerTest(); }

bool InputUtil::PointerTest() {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    const int touches = engine::Input::touchCount();
    if (touches == 0) {
        if (es->IsPointerOverGameObject()) return true;
    } else {
        // Each finger is asked by its own id; one over the UI is enough.
        for (int i = 0; i < touches; ++i)
            if (es->IsPointerOverGameObject(engine::Input::GetTouch(i).fingerId)) return true;
    }
    // Reached when the event system reported nothing: one more raycast at the mouse position,
    // where a single hit counts as UI.
    engine::PointerEventData data;
    engine::Vec3 mouse = engine::Input::mousePosition();
    data.position = {mouse.x, mouse.y};
    _raycastResultList.clear();
    es->RaycastAll(data, _raycastResultList);
    return !_raycastResultList.empty();
}

bool InputUtil::CheckMouseOnPGUI() {
    engine::EventSystem* es = engine::EventSystem::current();
    if (!es) return false;
    const int touches = engine::Input::touchCount();
    // Unlike PointerTest, this relies on the event system alone and does no raycast.
    if (!engine::Input::touchSupported() || touches == 0) return es->IsPointerOverGameObject();
    for (int i = 0; i < touches; ++i)
        if (es->IsPointerOverGameObject(engine::Input::GetTouch(i).fingerId)) return true;
    return false;
}
