/*
 * Looks for a fresh press each frame, tests which collider lies under it and, if that is this
 * object's own, plays a click and a two-step scale tween.
 */
#include "src/ui/widgets/more_game_anim.h"

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/physics/collider2d.h"
#include "engine/physics/physics2d.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "src/core/audio_manager.h"
#include "src/core/input_util.h"

void MoreGameAnim::Update() {
    if (!engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() > 1) return;
    if (InputUtil::CheckMouseOnUI()) return;
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vec3 world = cam->ScreenToWorldPoint(engine::Input::mousePosition());
    // With no direction and no length the ray is a point test at the pressed spot.
    auto hit = engine::Physics2D::Raycast({world.x, world.y}, {0, 0}, 0.f, engine::Physics2D::AllLayers);
    if (!hit || &hit.collider->gameObject() != &gameObject()) return;
    Bounce();
}

void MoreGameAnim::Bounce() {
    AudioManager::Instance().PlaySoundEffect("UI/button_common", 1.f, 0.f);
    engine::Transform& t = transform();
    // Learnt once and kept, so a press in mid-bounce does not take the swollen scale for the rest
    // scale. With base 1 the object rises to 1.07 in 0.2 s and returns in 0.2 s.
    if (_baseScale == 0) _baseScale = t.localScale().x;
    engine::Tweens::Kill(t);
    const float b = _baseScale;
    auto seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(t, b * (1.f + changeScale), during / 2.f));
    seq.Append(engine::Tweens::Scale(t, engine::Vec3{b, b, 1.f}, during / 2.f));
    seq.SetTarget(t);
}
