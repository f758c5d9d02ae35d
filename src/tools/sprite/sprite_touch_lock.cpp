/*
 * Runs the shared press steps on its own collider and state every update.
 */
#include "src/tools/sprite/sprite_touch_lock.h"

void SpriteTouchLock::Start() { m_col = GetComponent<engine::Collider2D>(); }

void SpriteTouchLock::Update() { sprite_touch_detail::Step(*this); }
