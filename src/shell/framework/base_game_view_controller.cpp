/*
 * Tracks which tools of a level are finished and plays the effects around them. SetToolDone locks
 * a tool, completes it after a short delay and hands over to CountFinishedTools, which either
 * reports the level's tools done to the page's view or unlocks the next tool in order. ReplaceIcon
 * flies the one shared icon to a target, and both flight paths end in OnIconArrived, which parks
 * the icon for the next call. The captrue routine puts a picture of the screen on the wave object,
 * so that a step can be changed behind it before the picture ripples away.
 */
#include "src/shell/framework/base_game_view_controller.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/tween/render_tweens.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/audio_manager.h"
#include "src/shell/framework/game_page_manager.h"
#include "src/tools/base/base_tool.h"
#include "src/tools/drag/collision_trigger_tool.h"
#include "src/tools/drag/ui_tool_complete_check.h"

// Sound and locks come at once, completion 0.2 s later. The drag is switched off and stays off as
// far as this method goes, while the image ignores raycasts only during the delay.
void BaseGameViewController::SetToolDone(engine::SceneObject& t) {
    if (auto* page = GamePageManager::gamePageInstance.get()) page->PlayRandomSoundImmediately();
    if (auto* trigger = t.GetComponent<CollisionTriggerTool>()) trigger->SetDragEnable(false);
    engine::Ref<engine::UIImage> image(t.GetComponent<engine::UIImage>());
    if (image) image->setRaycastTarget(false);

    // The books are kept once the tool's checker has taken "OnComplete", so the tool
    // just finished counts as complete.
    engine::Ref<engine::SceneObject> tool(&t);
    // The delayed call holds Refs and tests each one on its own, because the view, the tool or the
    // image may be destroyed within the 0.2 s.
    engine::Ref<BaseGameViewController> self(this);
    StartCoroutine(DelayCallBack(0.2f, [self, tool, image] {
        if (tool) tool->SendMessage("OnComplete", engine::SendMessageOptions::RequireReceiver);
        if (image) image->setRaycastTarget(true);
        if (self) self->CountFinishedTools();
    }));
}

// An empty list counts as finished, because 0 equals its size. A null entry counts as unfinished
// and so holds the level back.
void BaseGameViewController::CountFinishedTools() {
    const int done = static_cast<int>(std::count_if(checkTools.begin(), checkTools.end(),
                                                    [](const engine::Ref<UIToolCompleteCheck>& c) { return c && c->Complete(); }));
    if (done == static_cast<int>(checkTools.size())) {
        // The page's view, which is this one on every level page.
        BaseGameViewController* view = this;
        if (auto* page = GamePageManager::gamePageInstance.get())
            if (page->baseGameViewController) view = page->baseGameViewController.get();
        view->OnAllToolsDone();
    } else if (useToolInOrder) {
        // The count doubles as the index of the next tool, which fits only while tools finish in
        // list order: with 2 of 5 complete, checkTools[2], the third one, becomes touchable. The
        // index is in range because a full count took the branch above.
        if (auto* next = checkTools[static_cast<size_t>(done)].get()) next->SetTouchEnable(true);
    }
}

void BaseGameViewController::OnGameDone() {
    if (auto* page = GamePageManager::gamePageInstance.get()) page->SetLevelComplete();
}

void BaseGameViewController::ActiveParticleShow(engine::ParticleSystem* ps, engine::Vec3 pos,
                                                const std::string& sound) {
    if (ps) {
        ps->transform().setPosition(pos);
        ps->Play();
    }
    if (!sound.empty()) AudioManager::Instance().PlaySoundEffect(sound, 1.f, 0.f);
}

// With scale (1, 1), c = 0.1 and d = 1 the target goes to (1.1, 0.9), then (0.9, 1.1), then back
// to (1, 1), in 0.25 + 0.25 + 0.33, about 0.83 s. With a null target nothing happens and callBack
// is not called.
void BaseGameViewController::Shake(engine::SceneObject* target, std::function<void()> callBack, float c,
                                   float d) {
    if (!target) return;
    engine::Transform& tr = target->transform();
    // This scale is also the one the last step returns to. For x = -1 and y = 1 the product below
    // is negative, so x first goes to -1.1, which is wider just as for an unmirrored target.
    const engine::Vec3 s = tr.localScale();
    // A mirrored target squashes the other way round.
    const float sx = s.x * s.y > 0.f ? c : -c;
    auto seq = engine::Tweens::NewSequence();
    seq.Append(engine::Tweens::Scale(tr, engine::Vec3{s.x + sx, s.y - c, s.z}, d / 4.f))
        .Append(engine::Tweens::Scale(tr, engine::Vec3{s.x - sx, s.y + c, s.z}, d / 4.f))
        .Append(engine::Tweens::Scale(tr, s, d / 3.f))
        .SetTarget(tr)
        .SetOwner(*this);
    if (callBack) seq.OnComplete(std::move(callBack));
}

// The parity of bi picks the path: odd goes straight from currentIcon, or from (0, -6, 0) without
// one, in 0.6 s; even starts at (-5, 0, 0) and passes (0, 2, 0), taking 0.4 + 0.6 = 1 s. The end
// point is read once, so a target that moves later is not followed.
void BaseGameViewController::ReplaceIcon(engine::SceneObject* target, std::function<void()> callback,
                                         engine::SceneObject* currentIcon, float endScale,
                                         engine::ParticleSystem* part) {
    engine::Ref<engine::SceneObject> tgt(target);
    engine::Ref<engine::ParticleSystem> particle(part);
    // Without an icon the arrival runs at once, so the callback still fires and the target is
    // still switched on.
    if (!iconD) {
        engine::Log::Warning("ReplaceIcon: the view has no flying icon");
        OnIconArrived(tgt, std::move(callback), endScale, particle);
        return;
    }
    engine::Transform& icon = iconD->transform();
    const engine::Vec3 end = target ? target->transform().position() : icon.position();
    // A flight still under way would fight the new one over the icon's position and scale.
    engine::Tweens::Kill(icon);
    if (dec) engine::Tweens::Kill(dec->transform());
    icon.setLocalScale(engine::Vec3{0.5f, 0.5f, 0.5f});
    const engine::Vec3 endV{endScale, endScale, endScale};
    auto arrive = [this, tgt, callback = std::move(callback), endScale, particle] {
        OnIconArrived(tgt, callback, endScale, particle);
    };
    if (bi % 2 != 0) {
        icon.setPosition(currentIcon ? currentIcon->transform().position() : engine::Vec3{0, -6, 0});
        engine::Tweens::Scale(icon, endV, 0.5f).SetDelay(0.3f).SetEase(engine::Ease::Linear);
        engine::Tweens::Move(icon, end, 0.6f).SetEase(engine::Ease::OutBack).SetOwner(*this).OnComplete(arrive);
    } else {
        icon.setPosition(engine::Vec3{-5, 0, 0});
        engine::Tweens::Scale(icon, endV, 0.5f).SetEase(engine::Ease::Linear);
        auto seq = engine::Tweens::NewSequence();
        seq.Append(engine::Tweens::Move(icon, engine::Vec3{0, 2, 0}, 0.4f).SetEase(engine::Ease::OutBack))
            .Append(engine::Tweens::Jump(icon, end, 1.5f, 1, 0.6f))
            .SetTarget(icon)
            .SetOwner(*this)
            .OnComplete(arrive);
    }
}

// A particle passed in wins over tool_small. The callback runs before the target is switched on,
// so it can still prepare a hidden target, and the target is tested again afterwards because the
// callback may have destroyed it.
void BaseGameViewController::OnIconArrived(engine::Ref<engine::SceneObject> target, std::function<void()> callback,
                                           float endScale, engine::Ref<engine::ParticleSystem> part) {
    engine::ParticleSystem* ps = part ? part.get() : tool_small.get();
    const engine::Vec3 pos = target ? target->transform().position() : engine::Vec3{};
    ActiveParticleShow(ps, pos, "");
    AudioManager::Instance().PlaySoundEffect("often/magic1", 1.f, 0.f);
    if (endScale < 2.f && target) Shake(target.get(), nullptr, 0.1f, 1.f);
    if (iconD) {
        engine::Transform& icon = iconD->transform();
        icon.setPosition(engine::Vec3{-10, 0, 0});
        icon.setLocalEulerAngles(engine::Vec3{0, 0, 0});
        icon.setLocalScale(engine::Vec3{0.5f, 0.5f, 0.5f});
    }
    if (callback) callback();
    if (target && !target->activeSelf()) target->SetActive(true);
}

// The range test comes before the read, so after the seventh voice the index 7 wraps to 0.
void BaseGameViewController::PlayAwardVo(bool /*reset*/) {
    if (voIndexer >= static_cast<int>(someVo.size()) || voIndexer < 0) voIndexer = 0;
    AudioManager::Instance().PlaySoundEffect("kid/" + someVo[static_cast<size_t>(voIndexer)], 1.f, 0.2f);
    voIndexer += 1;
}

// Speaks on every second call: counter 0 plays, 1 is silent, 2 plays again.
void BaseGameViewController::PlayEatableVo(bool /*reset*/, float /*delay*/) {
    const int before = vo2Indexer++;
    if (before % 2 != 0) return;
    const int pick = engine::Random::Range(0, static_cast<int>(eatableVo.size()));
    AudioManager::Instance().PlaySoundEffect("kid/" + eatableVo[static_cast<size_t>(pick)], 1.f, 0.f);
}

// The target takes the canvas size cut to whole pixels, 750.5 becoming 750, or the design size
// when there is no canvas or its rect is smaller than 1 by 1.
std::shared_ptr<engine::Texture2D> BaseGameViewController::CaptureCamera(engine::Camera& camera, engine::Rect rect) {
    int w = static_cast<int>(kCaptureWidth), h = static_cast<int>(kCaptureHeight);
    if (auto* canvasObj = engine::SceneObject::FindWithTag("Canvas"))
        if (auto* rt = dynamic_cast<engine::RectTransform*>(&canvasObj->transform())) {
            const engine::Rect r = rt->rect();
            if (r.width >= 1.f && r.height >= 1.f) {
                w = static_cast<int>(r.width);
                h = static_cast<int>(r.height);
            }
        }
    auto target = engine::RenderTexture::GetTemporary(w, h, 24);
    auto previous = engine::RenderTexture::active();
    target->Clear(engine::Color{1, 1, 1, 0}, true);
    // ReadPixels copies from the active render texture, so the target is made active once the
    // camera has drawn into it. The camera's own target and the previously active texture are put
    // back afterwards, or later drawing would still go to this temporary one.
    auto oldTarget = camera.targetTexture;
    camera.targetTexture = target;
    camera.Render();
    engine::RenderTexture::SetActive(target);
    auto tex = engine::Texture2D::Create(w, h, "capture");
    tex->ReadPixels(rect, 0, 0);
    tex->Apply();
    camera.targetTexture = oldTarget;
    engine::RenderTexture::SetActive(previous);
    target->Destroy();
    return tex;
}

// The first wait lets the frame finish drawing before it is captured, and the second gives the
// picture a frame on screen before callBack changes what lies behind it. callBack2 comes one more
// frame later, while the ripple is still running. Without a wave object or its renderer both
// callbacks still run.
engine::Routine BaseGameViewController::captrue(std::function<void()> callBack, std::function<void()> callBack2) {
    engine::Ref<engine::SceneObject> w = wave;
    if (w && !w->activeSelf()) w->SetActive(true);
    co_await engine::WaitEndOfFrame();

    engine::Ref<engine::SpriteRenderer> sr(w ? w->GetComponent<engine::SpriteRenderer>() : nullptr);
    std::shared_ptr<engine::Material> mat;
    if (sr) {
        std::shared_ptr<engine::Texture2D> tex;
        if (captruCamers) tex = CaptureCamera(*captruCamers, engine::Rect{0, 0, kCaptureWidth, kCaptureHeight});
        if (tex) {
            // The previous transition's picture is dropped with its sprite.
            waveSprite_ = engine::Sprite::Create(
                tex, engine::Rect{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())},
                engine::Vec2{0.5f, 0.5f}, 100.f);
            sr->sprite = waveSprite_;
        }
        // The previous run left the picture faded out and enlarged, so colour, scale and strength
        // are set back before it is shown again.
        sr->color = engine::Color{1, 1, 1, 1};
        w->transform().setLocalScale(engine::Vec3{1, 1, 1});
        mat = sr->material();
        if (mat) mat->SetFloat("_Strength", 0.f);
    } else if (w) {
        engine::Log::Warning("captrue: the wave object has no sprite renderer");
    }
    co_await engine::WaitEndOfFrame();

    if (callBack) callBack();
    if (sr) {
        // The strength climbs to 2.2 in 0.6 s and only then does the 0.5 s fade begin, so the
        // picture has vanished after about 1.1 s.
        const float from = mat ? mat->GetFloat("_Strength") : 0.f;
        engine::Ref<engine::SpriteRenderer> fadeTarget = sr;
        auto ripple = engine::Tweens::Value(from, 2.2f, 0.6f, [mat](float v) {
                          if (mat) mat->SetFloat("_Strength", v);
                      }).SetEase(engine::Ease::Linear).SetTarget(*sr);
        ripple.OnComplete([fadeTarget] {
            if (fadeTarget) engine::Tweens::Fade(*fadeTarget, 0.f, 0.5f).SetEase(engine::Ease::Linear);
        });
        engine::Tweens::Scale(w->transform(), 1.2f, 2.f);
    }
    co_await engine::WaitEndOfFrame();
    if (callBack2) callBack2();
}
