/*
 * Polls the mouse button once per update and turns it into down, click and up events for one
 * collider. Step keeps the press in the TouchState it is given, so a release counts only if the
 * press began on the collider. The UI check applies to the press alone.
 */
#include "src/tools/sprite/sprite_touch.h"

#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "src/core/input_util.h"

namespace sprite_touch_detail {

namespace {
constexpr float kClickSeconds = 0.5f;
}

bool PointerOn(const engine::Collider2D& col, engine::LayerMask mask) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return false;
    engine::Vec3 w = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    auto hits = engine::Physics2D::OverlapPointAll({w.x, w.y}, mask);
    // Only the front hit counts, so another collider of the mask listed ahead of this one blocks
    // the touch.
    return !hits.empty() && hits.front() == &col;
}

void Step(TouchState& s) {
    engine::Collider2D* col = s.m_col.get();
    if (!col || !col->enabled()) return;
    if (engine::Input::GetMouseButtonDown(0) && (!s.checkOnPGUI || !InputUtil::CheckMouseOnUI())) {
        if (PointerOn(*col, s.layerMask)) {
            s.m_isDown = true;
            s.m_touchTimeDelta = engine::Time::realtimeSinceStartup();
            s.m_onDown.Invoke();
        }
    }
    // A listener may have destroyed the collider; re-read it.
    col = s.m_col.get();
    // Tested apart from the press, so a press and release within one update raise both events. A
    // press at 10.0 s released at 10.4 s is a click; released at 10.5 s it is not.
    if (s.m_isDown && engine::Input::GetMouseButtonUp(0)) {
        if (col && engine::Time::realtimeSinceStartup() - s.m_touchTimeDelta < kClickSeconds &&
            PointerOn(*col, s.layerMask))
            s.m_onClick.Invoke();
        // Cleared before onUp is raised, so its listeners already see the press as over.
        s.m_isDown = false;
        s.m_onUp.Invoke();
    }
}

}  // namespace sprite_touch_detail

bool SpriteTouch::touchEnable() const {
    engine::Collider2D* c = m_col.get();
    return c && c->enabled();
}

void SpriteTouch::setTouchEnable(bool on) {
    if (engine::Collider2D* c = m_col.get()) c->setEnabled(on);
}

void SpriteTouch::Awake() { m_col = GetComponent<engine::Collider2D>(); }

void SpriteTouch::Update() {
    if (!enabled()) return;
    sprite_touch_detail::Step(*this);
}
