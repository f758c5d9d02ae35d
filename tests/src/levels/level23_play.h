// Helpers of the play-through tests of Levels 2 and 3: a fresh engine at the design
// screen size, waits on conditions, taps and drags at objects' screen positions with
// scripted touches, and (with GLACIMO_LEVEL_SHOTS=DIR) pictures of the steps.
#pragma once
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/core.h"
#include "engine/input/input.h"
#include "engine/input/scripted_input.h"
#include "engine/io/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/gpu_context.h"
#include "engine/render/graphics.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform_utility.h"
#include "src/ui/block_layer.h"
#include "test_support.h"

namespace level_play {

using engine::Vec2;

// The top edge of the counter in the levels' kitchens (world y).
constexpr float kCounterTop = -2.2f;

class PlayTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::PlayerPrefs::DeleteAll();
        engine::Input::SetScreenSize({768, 1136});
        engine::Random::InitState(7);
    }
    void TearDown() override {
        engine::ScriptedInput::Clear();
        engine::ScriptedInput::SetUseMouse(false);
        engine::PlayerPrefs::DeleteAll();
        EngineTest::TearDown();
    }

    static engine::Transform* Obj(const std::string& path) {
        engine::SceneObject* o = engine::SceneObject::Find(path);
        return o ? &o->transform() : nullptr;
    }
    static Vec2 ScreenOf(const engine::Transform& t) {
        return engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), t.position());
    }
    static Vec2 ScreenOf(const std::string& path) {
        engine::Transform* t = Obj(path);
        EXPECT_TRUE(t) << path;
        return t ? ScreenOf(*t) : Vec2{};
    }
    // Steps frames until `done` holds (at most `seconds` of game time).
    static bool WaitUntil(const std::function<bool()>& done, float seconds = 10.f) {
        for (float t = 0; t < seconds; t += 1.f / 60.f) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static void Tap(Vec2 p) {
        engine::ScriptedInput::Tap(p);
        engine::ScriptedInput::RunUntilIdle();
        Frames(2);
    }
    // Presses at `from`, slides to `to` in `steps` frames, wiggles there a few frames and
    // lets go.
    static void DragTo(Vec2 from, Vec2 to, int steps = 20) {
        engine::ScriptedInput::Press(from);
        engine::ScriptedInput::RunUntilIdle();
        SlideAndDrop(from, to, steps);
    }
    // The same by way of `via`, as a child steering round something.
    static void DragVia(Vec2 from, Vec2 via, Vec2 to) {
        engine::ScriptedInput::Press(from);
        engine::ScriptedInput::RunUntilIdle();
        for (int i = 1; i <= 15; ++i) {
            engine::ScriptedInput::Move(from + (via - from) * (static_cast<float>(i) / 15));
            engine::ScriptedInput::RunUntilIdle();
        }
        SlideAndDrop(via, to, 20);
    }
    static void SlideAndDrop(Vec2 from, Vec2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            const float k = static_cast<float>(i) / steps;
            engine::ScriptedInput::Move(from + (to - from) * k);
            engine::ScriptedInput::RunUntilIdle();
        }
        for (int i = 0; i < 30; ++i) {
            engine::ScriptedInput::Move(to + Vec2{static_cast<float>(i % 2 ? 4 : -4), 0});
            engine::ScriptedInput::RunUntilIdle();
        }
        engine::ScriptedInput::Release();
        engine::ScriptedInput::RunUntilIdle();
        Frames(2);
    }
    // A quick finger: presses at `from`, jumps towards `to` by at most `step` pixels a
    // move event (one frame apart) and lets go as soon as it is there.
    static void FastDrag(Vec2 from, Vec2 to, float step = 300.f) {
        engine::ScriptedInput::Press(from);
        engine::ScriptedInput::RunUntilIdle();
        Frames(1);
        const float dist = Vec2::Distance(from, to);
        const int moves = std::max(1, static_cast<int>(std::ceil(dist / step)));
        for (int i = 1; i <= moves; ++i) {
            engine::ScriptedInput::Move(from + (to - from) * (static_cast<float>(i) / moves));
            engine::ScriptedInput::RunUntilIdle();
        }
        engine::ScriptedInput::Release();
        engine::ScriptedInput::RunUntilIdle();
        Frames(2);
    }
    // Drags from `from` onto `to` and stirs around it until `done` holds.
    static bool Stir(Vec2 from, Vec2 to, const std::function<bool()>& done, int maxMoves = 2000) {
        engine::ScriptedInput::Press(from);
        engine::ScriptedInput::RunUntilIdle();
        for (int i = 1; i <= 15; ++i) {
            engine::ScriptedInput::Move(from + (to - from) * (static_cast<float>(i) / 15));
            engine::ScriptedInput::RunUntilIdle();
        }
        int moves = 0;
        while (!done() && moves < maxMoves) {
            const float a = static_cast<float>(moves) * 0.5f;
            engine::ScriptedInput::Move(to + Vec2{30.f * std::cos(a), 12.f * std::sin(a)});
            engine::ScriptedInput::RunUntilIdle();
            ++moves;
        }
        engine::ScriptedInput::Release();
        engine::ScriptedInput::RunUntilIdle();
        Frames(2);
        return done();
    }
    // Whether the drag hint, within `seconds`, comes within `near` world units of `to`.
    static bool HintReaches(engine::Vec3 to, float seconds = 3.f, float near = 0.3f) {
        return WaitUntil(
            [to, near] {
                engine::SceneObject* hand = engine::SceneObject::Find("/Canvas/HandUITip");
                if (!hand || !hand->activeInHierarchy()) return false;
                const engine::Vec3 p = hand->transform().position();
                return std::abs(p.x - to.x) < near && std::abs(p.y - to.y) < near;
            },
            seconds);
    }
    static bool NoBlocker() { return BlockLayer::blocks.empty(); }
    // Waits for Next to have grown in, checks that nothing blocks input, and presses it.
    static bool PressNext() {
        const bool shown = WaitUntil([] {
            engine::SceneObject* n = engine::SceneObject::Find("/Canvas/NextBtn");
            return n && n->activeInHierarchy() && n->transform().localScale().x > 0.79f &&
                   !engine::Tweens::IsTweening(n->transform()) && NoBlocker();
        });
        EXPECT_TRUE(shown) << "Next is offered";
        EXPECT_TRUE(NoBlocker());
        if (!shown) return false;
        Tap(ScreenOf("/Canvas/NextBtn"));
        Frames(40);
        return true;
    }
    // Decorating: item 1 of every bar (by its bar object's name), then Next; then the eat
    // scene: tap to eat, bite the whole picture, Next; true once the map is loaded.
    static bool DecorateEatAndLeave(const std::vector<std::string>& bars, const std::string& shotPrefix) {
        const auto t0 = std::chrono::steady_clock::now();
        auto lap = [t0](const char* what) {
            if (std::getenv("GLACIMO_LEVEL_SHOTS"))
                std::printf("%s at %.1f s\n", what,
                            std::chrono::duration<float>(std::chrono::steady_clock::now() - t0).count());
        };
        for (const std::string& bar : bars) {
            SCOPED_TRACE(bar);
            const std::string icon = "/Canvas/Bottom_Anchor/SecondBar/ScrollBar/Viewport/Content/" + bar + "/1";
            if (!WaitUntil([&icon] { return Obj(icon) != nullptr && NoBlocker(); }, 8)) {
                ADD_FAILURE() << "bar not shown: " << icon;
                return false;
            }
            Frames(20);
            Tap(ScreenOf(icon));
            Frames(60);
            Shot(shotPrefix + "_" + bar);
            if (!PressNext()) return false;
        }
        lap("decorated");
        engine::SceneObject* eat = nullptr;
        if (!WaitUntil([&eat] {
                eat = engine::SceneObject::Find("/Canvas/TapToEat");
                return eat && eat->activeInHierarchy() && NoBlocker();
            }, 8)) {
            ADD_FAILURE() << "no tap-to-eat button";
            return false;
        }
        Tap(ScreenOf(eat->transform()));
        Frames(80);
        Shot(shotPrefix + "_eat");
        engine::SceneObject* pic = engine::SceneObject::Find("EatPic");
        if (!pic) {
            ADD_FAILURE() << "no eat picture";
            return false;
        }
        engine::Transform* tool = pic->transform().childCount() > 0 ? pic->transform().GetChild(0) : nullptr;
        const engine::Vec3 p = pic->transform().position();
        for (float y = -2.4f; y <= 2.5f && tool && tool->gameObject().activeSelf(); y += 0.35f)
            for (float x = -1.6f; x <= 1.7f && tool->gameObject().activeSelf(); x += 0.35f)
                Tap(engine::RectTransformUtility::WorldToScreenPoint(engine::Camera::main(), p + engine::Vec3{x, y, 0}));
        EXPECT_FALSE(tool && tool->gameObject().activeSelf()) << "the picture was eaten";
        lap("eaten");
        if (!PressNext()) return false;
        return WaitUntil([] { return engine::SceneManager::GetActiveScene().name() == "MapPage"; }, 14);
    }
    // A picture of the screen when GLACIMO_LEVEL_SHOTS names a folder.
    static void Shot(const std::string& name) {
        const char* dir = std::getenv("GLACIMO_LEVEL_SHOTS");
        if (!dir || !*dir || !engine::GpuContext::Ensure()) return;
        if (engine::Camera* cam = engine::Camera::main())
            engine::Graphics::WriteCameraPicture(*cam, std::string(dir) + "/" + name + ".png");
    }
};

}  // namespace level_play
