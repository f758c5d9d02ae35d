/*
 * Turns the contact of a dragged tool with its current target into progress and rounds off the
 * target once enough has built up. The hook, comb, erase and display handlers work by repeated
 * calls: each call adds a step, kept in HandleTarget data or in the alpha of a skeleton slot, and
 * reports it to the progress indicator by message. At the end they remove the collider, play the
 * page's shared particle and a sound, and send the tool home before the caller's callback runs.
 * The two move handlers instead fly the tool to the target once, with input blocked meanwhile.
 */
#include "src/shell/framework/common_tool_logic_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/armature_animation.h"
#include "engine/anim/skeletal_puppet.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/pgui_drag.h"
#include "src/tools/sprite/handle_target.h"
#include "src/ui/block_layer.h"

engine::Ref<CommonToolLogicManager> CommonToolLogicManager::m_instance;

namespace {

// Show and set messages carry the key of an indicator, and set also its progress; hide carries no
// key.
constexpr const char* kShow = "event_show_progress_indicator";
constexpr const char* kSet = "event_set_progress_indicator_progress";
constexpr const char* kHide = "event_hide_progress_indicator";

// Clears the instance when the engine resets, so that the next Instance() call builds a new
// manager. The comma expression only gives the registration a value, which lets it run during
// static initialisation.
const bool kResetHook = (engine::Engine::OnReset([] { CommonToolLogicManager::m_instance = nullptr; }), true);

// Adds the data on first use, so progress lives on the object itself. The meaning of its fields
// depends on the holder: in HandleHookTool, userBool on a target marks a running shake, while on a
// tool it marks that the hide listener is in place.
HandleTarget& DataOf(engine::SceneObject& o) {
    if (auto* h = o.GetComponent<HandleTarget>()) return *h;
    return o.AddComponent<HandleTarget>();
}

void Sfx(const std::string& path) { AudioManager::Instance().PlaySoundEffect(path, 1.f, 0.f); }

// There is one particle per page, so a second call moves the same one. Without a page or particle
// nothing is shown.
void SmallParticleAt(engine::Vec3 pos) {
    GamePageManager* page = GamePageManager::gamePageInstance.get();
    if (!page || !page->quanpingsmallParticle) return;
    page->quanpingsmallParticle->transform().setPosition(pos);
    page->quanpingsmallParticle->Play();
}

// The current target with its hint arrows hidden, or null.
engine::SceneObject* Target(CollisionTriggerTool& tool, bool hideArrows) {
    engine::Collider2D* c = tool.currentCollider();
    if (!c) return nullptr;
    engine::SceneObject& t = c->gameObject();
    if (hideArrows)
        for (const char* n : {"Arrow", "UIArrow"})
            if (engine::Transform* a = t.transform().Find(n)) a->gameObject().SetActive(false);
    return &t;
}

// The tool flies back to its bar; the callback runs when the flight has ended.
void GoHome(engine::Ref<CollisionTriggerTool> tool, std::function<void()> done, bool stopSounds) {
    // A tool without a drag component has no flight to wait for, so the callback runs immediately.
    PGUIDrag* drag = tool ? tool->drager() : nullptr;
    if (!drag) {
        if (done) done();
        return;
    }
    // The listener goes in before BackPosition, so that even a flight that ends at once is
    // noticed.
    drag->OnTweenOverActionOnce.AddListener([tool, done, stopSounds](PGUIDrag&) {
        if (stopSounds && tool) tool->StopSounds();
        if (done) done();
    });
    drag->BackPosition();
}

// The handlers call this on every step, and the flag keeps them from adding another listener each
// time. It has to be the tool's data, since the flag on a target serves the shake.
void OnceHideOnToolEnd(CollisionTriggerTool& tool, HandleTarget& data) {
    if (data.userBool) return;
    tool.onToolEnd().AddListener([] { Messenger::DispatchEvent(kHide); });
    data.userBool = true;
}

// Fades only the alpha, from its present value to 0. Call it before the collider is removed,
// because the slot is found by walking up from the target.
void FadeSlotOut(engine::SceneObject& target, float seconds) {
    engine::Ref<engine::SceneObject> t(&target);
    engine::SkeletonSlot* s = CommonToolLogicManager::SlotOf(target, false);
    if (!s) return;
    const engine::Color from = s->color();
    engine::Transform* parent = target.transform().parent();
    engine::Ref<engine::SceneObject> holder(parent ? &parent->gameObject() : &target);
    // The step keeps the parent object and the slot's name rather than the slot pointer and looks
    // the slot up again each time, so the fade survives the removal of the target and stops having
    // an effect if the parent goes.
    engine::Tweens::Value(from.a, 0.f, seconds, [holder, name = s->name()](float a) {
        if (!holder) return;
        for (engine::Transform* p = &holder->transform(); p; p = p->parent())
            if (auto* puppet = p->gameObject().GetComponent<engine::SkeletalPuppet>()) {
                if (engine::SkeletonSlot* slot = puppet->FindSlot(name)) {
                    engine::Color c = slot->color();
                    slot->setColor(engine::Color{c.r, c.g, c.b, a});
                }
                return;
            }
    });
}

}  // namespace

CommonToolLogicManager& CommonToolLogicManager::Instance() {
    // Awake is what fills m_instance, so it has to run within AddComponent for the dereference
    // below to hold.
    if (!m_instance) engine::SceneObject::Create("[CommonToolLogicManager]").AddComponent<CommonToolLogicManager>();
    return *m_instance;
}

// The first manager stays across scene loads; a later one destroys its whole object and leaves
// m_instance alone.
void CommonToolLogicManager::Awake() {
    if (m_instance && m_instance.get() != this) {
        engine::Destroy(&gameObject());
        return;
    }
    gameObject().setName("[CommonToolLogicManager]");
    m_instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// A slot is found by the name of an object above the target, in the nearest puppet at or above
// that object. A target under "box" under "nail" tries the slot "box" first and, only with
// searchUp, then "nail". Returns null when no name matches.
engine::SkeletonSlot* CommonToolLogicManager::SlotOf(engine::SceneObject& target, bool searchUp) {
    for (engine::Transform* holder = target.transform().parent(); holder; holder = holder->parent()) {
        for (engine::Transform* p = holder; p; p = p->parent())
            if (auto* puppet = p->gameObject().GetComponent<engine::SkeletalPuppet>()) {
                if (engine::SkeletonSlot* s = puppet->FindSlot(holder->gameObject().name())) return s;
                // Only the nearest puppet is asked; one further up is not tried for the same name.
                break;
            }
        if (!searchUp) break;
    }
    return nullptr;
}

// Progress is kept twice: on the target, to decide when it comes off, and on the tool, to show the
// progress over all targets. The callback runs only for the call that finishes a target, after the
// flight home.
void CommonToolLogicManager::HandleHookTool(CollisionTriggerTool& tool, std::function<void()> doneCallback,
                                            float delta) {
    engine::SceneObject* target = Target(tool, true);
    if (!target) return;
    HandleTarget& td = DataOf(*target);
    HandleTarget& tl = DataOf(tool.gameObject());
    OnceHideOnToolEnd(tool, tl);
    const engine::Vec3 pos = target->transform().position();
    engine::Transform* parent = target->transform().parent();
    // The flag lets one shake end before the next starts, so quick calls neither stack shakes nor
    // repeat the clip sound within its 0.2 s.
    if (!td.userBool && parent && parent->childCount() > 0) {
        td.userBool = true;
        engine::Ref<HandleTarget> tdRef(&td);
        engine::Tweens::ShakePosition(*parent->GetChild(0), 0.2f, engine::Vec3{0.2f, 0.1f, 0}, 30, 90, false, true)
            .OnComplete([tdRef] {
                if (tdRef) tdRef->userBool = false;
            });
        Sfx("clip");
    }
    td.userFloat += delta;
    tl.userFloat += delta;
    const std::string key = tool.gameObject().name();
    Messenger::DispatchEvent(kShow, key);
    // With 4 targets, finishing the first gives 1 / 4 = 0.25. The lower limit of 1 avoids a
    // division by zero.
    Messenger::DispatchEvent(kSet, key, tl.userFloat / static_cast<float>(std::max(1, tool.totalColliderCount)));
    // The limit sits just under 1 so that ten steps of 0.1 are enough even if rounding leaves
    // their sum slightly short.
    if (td.userFloat <= 0.99f) return;

    if (parent) {
        // The picture is expected as a child bearing its parent's own name. A copy of it does the
        // falling, and it is made before the slot below is hidden.
        if (engine::Transform* same = parent->Find(parent->gameObject().name())) {
            engine::SceneObject& copy = engine::Instantiate(same->gameObject(), parent);
            copy.transform().setLocalScale(same->localScale());
            copy.transform().setPosition(same->position());
            engine::Transform& ct = copy.transform();
            // FastBeyond360 makes this a full turn; otherwise the end angle would equal the start
            // and nothing would spin.
            engine::Tweens::LocalRotate(ct, ct.localEulerAngles() + engine::Vec3{0, 0, 360}, 0.5f,
                                        engine::RotateMode::FastBeyond360);
            engine::Tweens::Jump(ct, ct.position() + engine::Vec3{0, -0.5f, 0}, 1.f, 1, 0.5f);
            engine::Ref<engine::SceneObject> c(&copy);
            auto gone = [c] {
                if (c) engine::Destroy(c.get());
            };
            // Each way of vanishing ends with the 0.5 s jump: the fades take 0.4 + 0.1 s and the
            // shrinking 0.3 + 0.2 s. The copy is then destroyed.
            if (auto* sr = copy.GetComponent<engine::SpriteRenderer>()) {
                engine::Tweens::Fade(*sr, 0.f, 0.1f).SetDelay(0.4f).OnComplete(gone);
            } else if (auto* frame = copy.GetComponent<engine::SkeletalPuppet>()) {
                // A frame of the skeletal picture fades to clear like a sprite does.
                engine::Ref<engine::SkeletalPuppet> f(frame);
                engine::Tweens::To<engine::Color>([f] { return f ? f->color : engine::Color{0, 0, 0, 0}; },
                                                  [f](engine::Color c) { if (f) f->color = c; },
                                                  engine::Color{0, 0, 0, 0}, 0.1f)
                    .SetTarget(*frame)
                    .SetDelay(0.4f)
                    .OnComplete(gone);
            } else {
                engine::Tweens::Scale(ct, 0.f, 0.2f).SetDelay(0.3f).OnComplete(gone);
            }
        }
    }
    if (engine::SkeletonSlot* s = SlotOf(*target, true)) {
        s->setColor(engine::Color{0, 0, 0, 0});
        s->setDisplayIndex(-1);
    }
    engine::Ref<CollisionTriggerTool> toolRef(&tool);
    // Position and key are captured by value, since the target may no longer exist when this runs.
    // Particle, sound and hiding come as the flight starts, while doneCallback waits for its end.
    tool.RemoveCurrentCollider(
        [toolRef, doneCallback, pos, key] {
            GoHome(toolRef, doneCallback, false);
            SmallParticleAt(pos);
            Sfx("UI/shiny");
            Messenger::DispatchEvent(kHide);
        },
        true);
}

// Each call adds 0.01 on the target, so about 200 calls reach the end value 2. The rounded value
// selects the slot's display and half of it is the progress: 1.2 shows display 1 at 0.6.
void CommonToolLogicManager::HandleCombHair(CollisionTriggerTool& tool, std::function<void()> doneCallback) {
    engine::SceneObject* target = Target(tool, true);
    if (!target) return;
    HandleTarget& td = DataOf(*target);
    engine::SkeletonSlot* slot = SlotOf(*target, false);
    td.userFloat += 0.01f;
    if (slot) slot->setDisplayIndex(static_cast<int>(std::nearbyint(td.userFloat)));
    const std::string key = tool.gameObject().name();
    Messenger::DispatchEvent(kShow, key);
    Messenger::DispatchEvent(kSet, key, td.userFloat * 0.5f);
    if (td.userFloat < 2.f) return;
    const engine::Vec3 pos = target->transform().position();
    // The fade needs the target's parent and slot, so it starts before the collider is removed.
    FadeSlotOut(*target, 0.5f);
    engine::Ref<CollisionTriggerTool> toolRef(&tool);
    tool.RemoveCurrentCollider([toolRef, doneCallback] { GoHome(toolRef, doneCallback, true); }, true);
    SmallParticleAt(pos);
    Sfx("UI/shiny");
}

// The slot's alpha is the state of the target, and the tool's sum serves only the indicator. A
// target is finished once a step would leave 0.3 or less, and the rest fades out over 0.5 s.
void CommonToolLogicManager::HandleEraseSlot(CollisionTriggerTool& tool, std::function<void()> doneCallback,
                                             float delta, bool destoryCollider) {
    engine::SceneObject* target = Target(tool, true);
    if (!target) return;
    engine::SkeletonSlot* slot = SlotOf(*target, false);
    const engine::Color c = slot ? slot->color() : engine::Color::white();
    HandleTarget& tl = DataOf(tool.gameObject());
    tl.userFloat += delta;
    const std::string key = tool.gameObject().name();
    Messenger::DispatchEvent(kShow, key);
    // A target that starts opaque needs about 0.7 of erasing, hence the factor: with 2 targets the
    // indicator is full at a sum of 1.4.
    Messenger::DispatchEvent(kSet, key,
                             tl.userFloat / (static_cast<float>(std::max(1, tool.totalColliderCount)) * 0.7f));
    OnceHideOnToolEnd(tool, tl);
    if (c.a - delta <= 0.3f) {
        const engine::Vec3 pos = target->transform().position();
        FadeSlotOut(*target, 0.5f);
        engine::Ref<CollisionTriggerTool> toolRef(&tool);
        tool.RemoveCurrentCollider([toolRef, doneCallback] { GoHome(toolRef, doneCallback, true); }, destoryCollider);
        SmallParticleAt(pos);
        Sfx("UI/shiny");
    } else if (slot) {
        slot->setColor(engine::Color{c.r, c.g, c.b, c.a - delta});
    }
}

// The reverse of erasing: the slot's alpha grows until it reaches 1. The key joins tool and target
// names because the progress belongs to one target, not to the tool's whole set.
void CommonToolLogicManager::HandleDisplaySlot(CollisionTriggerTool& tool, std::function<void()> doneCallback,
                                               float delta, bool destoryCollider) {
    engine::SceneObject* target = Target(tool, false);
    if (!target) return;
    engine::SkeletonSlot* slot = SlotOf(*target, false);
    const engine::Color c = slot ? slot->color() : engine::Color{1, 1, 1, 0};
    const std::string key = tool.gameObject().name() + target->name();
    float a = c.a + delta;
    Messenger::DispatchEvent(kShow, key);
    Messenger::DispatchEvent(kSet, key, a);
    if (a >= 1.f) {
        const engine::Vec3 pos = target->transform().position();
        engine::Ref<CollisionTriggerTool> toolRef(&tool);
        tool.RemoveCurrentCollider([toolRef, doneCallback] { GoHome(toolRef, doneCallback, true); }, destoryCollider);
        SmallParticleAt(pos);
        Sfx("UI/shiny");
        // Keeps the slot's alpha within range when the last step overshoots, as 0.95 + 0.1 = 1.05
        // does.
        a = 1.f;
    }
    if (slot) slot->setColor(engine::Color{c.r, c.g, c.b, a});
}

// Leaves dragging switched off on arrival, so the caller decides when the tool may be dragged
// again. Without a current target it returns without calling arrivedCallback.
void CommonToolLogicManager::HandleMoveToTarget(CollisionTriggerTool& tool, std::function<void()> arrivedCallback,
                                                float duration, engine::Vec3 offset) {
    engine::SceneObject* target = Target(tool, true);
    if (!target) return;
    tool.SetDragEnable(false);
    BlockLayer::Show("BlockLayer2");
    PGUIDrag* drag = tool.drager();
    const engine::Vec3 trigger =
        drag && drag->triggerPos ? drag->triggerPos->position() : tool.transform().position();
    // The tool's trigger point, not its origin, should land on the target: with the target at x =
    // 3, the trigger at 1 and no offset, the tool moves by 2.
    const engine::Vec3 by = target->transform().position() - trigger + offset;
    engine::Tweens::Move(tool.transform(), by, duration).SetRelative().OnComplete([arrivedCallback] {
        BlockLayer::Remove(0.f);
        if (arrivedCallback) arrivedCallback();
    });
}

void CommonToolLogicManager::HandleMoveToTargetAndPlayAnimation(CollisionTriggerTool& tool,
                                                                std::function<void()> doneCallback,
                                                                const std::string& playAnim,
                                                                const std::string& standbyAnim) {
    engine::Collider2D* col = tool.currentCollider();
    // This test must precede the block, because HandleMoveToTarget returns without a callback when
    // there is no collider and the block would never be removed.
    if (!col) return;
    // Input stays blocked until the animation has played: the move removes its own block
    // on arrival, this one goes when the animation ends.
    BlockLayer::Show("BlockLayer2");
    engine::Ref<engine::ArmatureAnimation> arm(tool.gameObject().GetComponentInChildren<engine::ArmatureAnimation>(true));
    const engine::Vec3 pos = col->gameObject().transform().position();
    engine::Ref<CollisionTriggerTool> toolRef(&tool);
    HandleMoveToTarget(
        tool,
        [arm, pos, toolRef, doneCallback, playAnim, standbyAnim] {
            auto finish = [arm, pos, toolRef, doneCallback, standbyAnim] {
                if (arm) arm->Play(standbyAnim, 0);
                SmallParticleAt(pos);
                Sfx("UI/shiny");
                BlockLayer::Remove(0.f);
                GoHome(toolRef, doneCallback, false);
            };
            // When there is no armature or Play reports failure, finish is called directly, so the
            // block is still removed and the tool still goes home.
            if (!arm || !arm->Play(playAnim, 1, finish)) finish();
        },
        0.2f, engine::Vec3{0, 0, 0});
}
