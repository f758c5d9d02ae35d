/*
 * Turns pointer presses and spoon contacts into bites. Update and OnSpoonEnter both run the same
 * three steps in the same order: ClickTool stamps the canvases and may end the treat, CountBite
 * feeds the two counters, PlayClicks shows the particles. Ending the treat does not cut the
 * sequence short, so the last bite is still counted and still sparkles. The frenzy counter is
 * shared state: CountBite raises it, Tick lowers it and ClickTool clears it when the treat is
 * eaten.
 */
#include "src/levels/eating/eat_cotton.h"

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "src/core/audio_manager.h"
#include "src/core/input_util.h"
#include "src/levels/eating/eating_receiver.h"
#include "src/tools/drag/sprite_drag.h"
#include "src/tools/drag/sprite_drag_hover_listener.h"
#include "src/tools/paint/paint_complete_checker.h"
#include "src/tools/paint/render_texture_painter.h"

namespace eating {

namespace {

void Sfx(const std::string& path) { AudioManager::Instance().PlaySoundEffect(path, 1.f, 0.f); }

// A missing canvas or checker reads as 0, so with a positive completeRate such a canvas cannot end
// the treat.
float ProgressOf(RenderTexturePainter* canvas) {
    if (!canvas) return 0.f;
    auto* checker = canvas->GetComponent<PaintCompleteChecker>();
    return checker ? checker->Progress() : 0.f;
}

// Depth is flattened to 0 so that the particles land on the plane of the 2D scene. Without a main
// camera the raw screen position is returned.
engine::Vec3 PointerWorld() {
    engine::Vec3 w = engine::Input::mousePosition();
    if (engine::Camera* cam = engine::Camera::main()) w = cam->ScreenToWorldPoint(w);
    w.z = 0;
    return w;
}

}  // namespace

// Each live canvas takes over this tool's pen size; its own stamp stays when penTex is null.
void EatCotton::Start() {
    time = 0.f;
    for (auto& ref : painterCanvas) {
        RenderTexturePainter* canvas = ref.get();
        if (!canvas) continue;
        canvas->brushScale = penScale;
        if (penTex) canvas->penTex = penTex;
        // The checker sizes its footprint from the pen; tell it about the new one.
        if (auto* checker = canvas->GetComponent<PaintCompleteChecker>()) checker->RefreshBrush();
    }
}

void EatCotton::Update() {
    time += engine::Time::deltaTime();
    // At most one tick runs per frame, and Tick drops the time beyond 0.2 s, so a slow frame does
    // not drain the counter in one go.
    if (time >= kTickSeconds) Tick();
    // The tick above comes before this return because the frenzy must cool down while nobody taps.
    if (!engine::Input::GetMouseButtonDown(0) || InputUtil::CheckMouseOnUI()) return;
    ClickTool(engine::Input::mousePosition());
    CountBite(policy.tapWordPrefix);
    PlayClicks(PointerWorld());
}

// The decrement comes before the tests, so holding the frenzy takes at least one bite per tick:
// from 14, one bite gives 15 and the tick returns it to 14, while no bite gives 13 and the sparkle
// goes out.
void EatCotton::Tick() {
    time = 0.f;
    --num;
    engine::SceneObject* sparkle = lizi.get();
    auto show = [sparkle](bool on) {
        if (sparkle) sparkle->SetActive(on);
    };
    if (num <= 0) {
        num = 0;
        show(false);
    } else if (num == 1) {
        // the sparkle stays as it is
    } else if (num >= kFrenzyCount) {
        show(true);
        if (_isPlay17) {
            Sfx("Vo/17");
            _isPlay17 = false;
        }
        // The cap keeps fast tapping from storing up frenzy: 20 taps in one tick still leave 14,
        // so the sparkle ends one idle tick later.
        num = kFrenzyCount;
    } else {
        show(false);
        if (num >= 8 && num <= 10) _isPlay17 = true;
    }
}

void EatCotton::CountBite(const std::string& wordPrefix) {
    ++num;
    // Taps and spoon bites share this count, and the tenth one's prefix picks the folder of the
    // word. It rises once per bite, however many canvases were stamped.
    if (++nums < 10) return;
    nums = 0;
    Sfx(wordPrefix + decorationSoundName[static_cast<size_t>(engine::Random::Range(0, 3))]);
}

void EatCotton::PlayClicks(engine::Vec3 world) {
    for (auto* ps : {click.get(), click2.get(), click3.get()}) {
        if (!ps) continue;
        ps->transform().setPosition(world);
        ps->Play();
    }
}

void EatCotton::ClickTool(engine::Vec3 screen) {
    const std::vector<engine::Ref<RenderTexturePainter>> canvases = painterCanvas;  // Eating may change the list
    for (const auto& ref : canvases) {
        RenderTexturePainter* canvas = ref.get();
        if (!canvas) continue;
        Sfx("often/eat");
        canvas->ClickDraw(screen, nullptr, nullptr, 1.f, nullptr, nullptr);
        if (auto* checker = canvas->GetComponent<PaintCompleteChecker>())
            for (int a = 0; a < 10; ++a)
                for (int b = 0; b < 10; ++b)
                    checker->ClickDraw(screen + engine::Vec3{3.f * a, 3.f * b, 0}, nullptr, false);
        // When the first canvas is the measure, a null entry there reads as 0 and the treat does
        // not complete, even if later canvases are bitten away.
        RenderTexturePainter* measured = policy.completionOnBitten ? canvas : canvases.front().get();
        if (ProgressOf(measured) < completeRate) continue;
        if (engine::SceneObject* s = lizi.get()) s->SetActive(false);
        if (engine::Transform* p = parent.get())
            for (int i = 0; i < p->childCount(); ++i) p->GetChild(i)->gameObject().SetActive(false);
        if (EatingReceiver* r = LevelEatReceiver(policy.level))
            r->Eating(*canvas);
        else
            engine::Log::Warning("EatCotton: no eat scene of level " + std::to_string(policy.level) +
                                 " is reachable; the treat stays eaten");
        gameObject().SetActive(false);
        num = 0;
        time = 0.f;
    }
}

// Stops the drag, sends the spoon to its target for 0.6 s and bites at once, without waiting for
// the move to end.
void EatCotton::OnSpoonEnter(SpriteDragHoverListener& s) {
    if (!policy.spoonLogLine.empty()) engine::Log::Info(policy.spoonLogLine);
    engine::Transform& spoon = s.transform();
    engine::Transform* spoonful = spoon.childCount() > 0 ? spoon.GetChild(0) : nullptr;
    if (spoonful) spoonful->gameObject().SetActive(true);
    engine::Ref<SpriteDrag> drag(s.gameObject().GetComponent<SpriteDrag>());
    if (policy.spoonStopsByCanDrag) {
        if (SpriteDrag* d = s.dragger.get()) d->setCanDrag(false);
    } else if (drag) {
        drag->setEnabled(false);
    }
    // The completion callback runs 0.6 s later, when the spoon or its listener may be gone, so it
    // holds Refs and tests each one instead of keeping raw pointers.
    engine::Ref<engine::Transform> fullRef(spoonful);
    engine::Ref<SpriteDragHoverListener> listener(&s);
    const bool byCanDrag = policy.spoonStopsByCanDrag;
    engine::Tweens::LocalMove(spoon, policy.spoonTarget, 0.6f).OnComplete([fullRef, listener, drag, byCanDrag] {
        if (fullRef) fullRef->gameObject().SetActive(false);
        if (byCanDrag) {
            if (listener && listener->dragger) listener->dragger->setCanDrag(true);
        } else if (drag) {
            drag->setEnabled(true);
        }
    });
    // The bite lands at the pointer, but the particles below play at the spoonful, or at the spoon
    // when it has no child.
    ClickTool(engine::Input::mousePosition());
    CountBite(policy.spoonWordPrefix);
    PlayClicks(spoonful ? spoonful->position() : spoon.position());
}

}  // namespace eating
