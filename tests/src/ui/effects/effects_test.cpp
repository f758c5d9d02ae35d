// Show and hide timing, the sliding effect's points and paths, and the edge slide-in.
#include <algorithm>

#include "engine/core/core.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/native2d_screen_util.h"
#include "src/ui/effects/appear_in_out_screen.h"
#include "src/ui/effects/ui_effect.h"
#include "test_support.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Counts the calls instead of animating, which leaves only the base class's delays and event
// handling under test.
class CountingEffect : public Effect {
public:
    int shows = 0, disappears = 0;
    void show() override { ++shows; }
    void disAppear() override { ++disappears; }
};

class EffectsTest : public testing_support::EngineTest {
protected:
    // The looped tests also call this by hand at the start of each case, so that every case gets
    // its own camera.
    void SetUp() override {
        EngineTest::SetUp();
        auto& cam = SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.AddComponent<engine::Camera>();
        cam.transform().setPosition({0, 0, -10});
    }
    static float X(const SceneObject& o) { return o.transform().position().x; }
};

TEST_F(EffectsTest, DelaysAndTheDisappearEvent) {
    auto& go = SceneObject::Create("fx");
    auto& e = go.AddComponent<CountingEffect>();
    // A delay of 0.01 runs show inside the call itself, while the 0.02 below already waits for
    // frames to pass.
    e.delayShow(0.01f);
    EXPECT_EQ(e.shows, 1);  // at once
    e.delayShow(0.02f);
    EXPECT_EQ(e.shows, 1);
    Frames(2);
    EXPECT_EQ(e.shows, 2);
    go.SetActive(false);
    e.delayShow(0.5f);  // an inactive effect drops the request
    go.SetActive(true);
    Frames(60);
    EXPECT_EQ(e.shows, 2);

    // Everyone listening hears the event; one that ignores it does nothing.
    auto& other = SceneObject::Create("fx2").AddComponent<CountingEffect>();
    other.showDisAppearEffect = false;
    e.disappearDelay = 0.2f;
    Effect::DisAppearUI();
    // The event has been heard, but the effect first waits out its disappearDelay of 0.2 seconds.
    EXPECT_EQ(e.disappears, 0);
    Frames(13);
    EXPECT_EQ(e.disappears, 1);
    EXPECT_EQ(other.disappears, 0);
    // Disabled effects stop listening, and listen again once enabled (once).
    e.setEnabled(false);
    Effect::DisAppearUI();
    e.setEnabled(true);
    e.setEnabled(false);
    e.setEnabled(true);
    e.disappearDelay = 0;
    Effect::DisAppearUI();
    // One more than before. If enabling twice had left two subscriptions, this event would have
    // counted twice and given 3.
    EXPECT_EQ(e.disappears, 2);
}

TEST_F(EffectsTest, SlidesFromTheAppearPointToTheAnchoredTarget) {
    auto& parent = SceneObject::Create("parent");
    parent.transform().setLocalScale({2, 2, 1});
    auto& go = SceneObject::Create("btn", &parent.transform());
    // The x and y are replaced by the centred target, but the depth of 0.5 must survive into
    // targetPos.
    go.transform().setPosition({3, 3, 0.5f});
    auto& fx = go.AddComponent<UIEffect>();
    fx.appearDirection = UIEffect::AppearDirection::Left;
    fx.targetType = UIEffect::TargetType::CENTER;
    fx.targetOffset = {0.5f, 0.25f};
    int shown = 0;
    fx.callBack.onDidShow.AddListener([&] { ++shown; });
    // The fields are set before this first frame because the target and the starting place are
    // worked out from them there.
    Frames(1);
    engine::Vec2 c = Native2dScreenUtil::GetScreenCenter();
    Vec3 target{c.x + 1.f, c.y + 0.5f, 0.5f};  // the offset times the parent's x scale
    EXPECT_NEAR(fx.targetPos().x, target.x, 1e-4f);
    EXPECT_NEAR(fx.targetPos().y, target.y, 1e-4f);
    EXPECT_FLOAT_EQ(fx.targetPos().z, 0.5f);
    EXPECT_NEAR(X(go), target.x - 1.f, 1e-3f);  // placed 1 unit left of it
    Frames(40);
    EXPECT_NEAR(X(go), target.x, 1e-4f);
    EXPECT_NEAR(go.transform().position().y, target.y, 1e-4f);
    EXPECT_EQ(shown, 1);
}

TEST_F(EffectsTest, OvershootAndTheWaysOut) {
    // endX is the x where the button should rest after disAppear. With the button at 2 and an
    // offset of 2 to the left, the appear point is 0, the opposite point is 4, and None leaves it
    // at 2.
    struct Case {
        UIEffect::DisAppearType type;
        float endX;
    };
    const Case cases[] = {{UIEffect::DisAppearType::AppearPoint, 0.f},
                          {UIEffect::DisAppearType::OppositeAppearPoint, 4.f},
                          {UIEffect::DisAppearType::None, 2.f}};
    for (const auto& c : cases) {
        SetUp();
        auto& go = SceneObject::Create("btn");
        go.transform().setPosition({2, 0, 0});
        auto& fx = go.AddComponent<UIEffect>();
        fx.appearDirection = UIEffect::AppearDirection::Left;
        fx.appearOffset = 2;
        fx.showMoveBackEffect = true;
        fx.disAppearType = c.type;
        int gone = 0;
        fx.callBack.onDidDisappear.AddListener([&] { ++gone; });
        Frames(1);
        EXPECT_NEAR(X(go), 0.f, 1e-4f);
        float peak = 0;
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            // Sampled after every frame, because the overshoot is over by the time the final
            // position is checked.
            peak = std::max(peak, X(go));
        }
        // The button travels from 0 to 2, runs on 0.2 past its target, then moves back to 2.
        EXPECT_NEAR(peak, 2.2f, 0.01f);
        EXPECT_NEAR(X(go), 2.f, 1e-4f);
        fx.disAppear();
        Frames(40);
        EXPECT_NEAR(X(go), c.endX, 1e-4f);
        EXPECT_FALSE(go.activeSelf());  // disappearActive is false
        // This holds for None as well: without any way out to travel, the effect still ends by
        // switching the object off and reporting it.
        EXPECT_EQ(gone, 1);
    }
}

TEST_F(EffectsTest, EdgeSlideInAndOut) {
    for (auto side : {AppearInOutScreen::AppearType::Left, AppearInOutScreen::AppearType::Right}) {
        SetUp();
        auto& go = SceneObject::Create("fish");
        auto& r = go.AddComponent<engine::SpriteRenderer>();
        r.sprite = engine::Sprite::Create(engine::Texture2D::Create(300, 100), "fish");  // 3 units wide
        auto& a = go.AddComponent<AppearInOutScreen>();
        a.appearType = side;
        a.appearOffsetX = 0.25f;
        int begins = 0, hideEnds = 0;
        a.eventCallBack.OnShowBegin.AddListener([&] { ++begins; });
        a.eventCallBack.OnHideEnd.AddListener([&] { ++hideEnds; });
        Frames(1);
        const bool left = side == AppearInOutScreen::AppearType::Left;
        float edge = left ? Native2dScreenUtil::GetScreenBottomLeft().x : Native2dScreenUtil::GetScreenBottomRight().x;
        // The centre stops half a width, 1.5, inside the edge, and the offset is added with the
        // same sign on both sides. With edges at -4 and 4, the left case stops at -2.25 and the
        // right one at 2.75.
        EXPECT_NEAR(a.desinationX, 0.25f + (left ? edge + 1.5f : edge - 1.5f), 1e-4f);
        // Two units beyond the edge is half the width plus 0.5, so the whole picture is off screen
        // with a little room to spare.
        EXPECT_NEAR(a.hideX, left ? edge - 2.f : edge + 2.f, 1e-4f);
        EXPECT_NEAR(X(go), 0.f, 1e-6f);  // not moved at start

        a.hide();  // before any show: nothing
        Frames(40);
        EXPECT_EQ(hideEnds, 0);
        a.show();
        a.show();  // a second show while showing: still one slide
        EXPECT_EQ(begins, 1);
        Frames(40);
        EXPECT_TRUE(a.isShowEnd());
        EXPECT_NEAR(X(go), a.desinationX, 1e-4f);
        // Passing false switches the object off at the end of the slide; the half-way test below
        // passes true to keep it active.
        a.hide(false);
        Frames(40);
        EXPECT_NEAR(X(go), a.hideX, 1e-4f);
        EXPECT_FALSE(a.isShowing());
        EXPECT_EQ(hideEnds, 1);
        EXPECT_FALSE(go.activeSelf());
    }
}

// Changing its mind half-way: a hide during the slide-in goes out, a show during the
// slide-out comes back in.
TEST_F(EffectsTest, EdgeSlideTurnsBackHalfWay) {
    auto& go = SceneObject::Create("fish");
    auto& r = go.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::Sprite::Create(engine::Texture2D::Create(300, 100), "fish");
    auto& a = go.AddComponent<AppearInOutScreen>();
    int showEnds = 0, hideEnds = 0;
    a.eventCallBack.OnShowEnd.AddListener([&] { ++showEnds; });
    a.eventCallBack.OnHideEnd.AddListener([&] { ++hideEnds; });
    Frames(1);
    a.show();
    // Ten frames are too few to arrive, so the hide interrupts the slide-in and OnShowEnd must
    // never be raised for it.
    Frames(10);
    a.hide(true);  // stays active once out
    Frames(60);
    EXPECT_NEAR(X(go), a.hideX, 1e-4f) << "the hide was lost";
    EXPECT_FALSE(a.isShowing());
    EXPECT_EQ(showEnds, 0);
    EXPECT_EQ(hideEnds, 1);

    // Starts from the hidden place, and the 40 frames let this slide-in finish so that the next
    // hide is a real slide-out to interrupt.
    a.show();
    Frames(40);
    a.hide(true);
    Frames(10);
    a.show();
    Frames(60);
    EXPECT_NEAR(X(go), a.desinationX, 1e-4f) << "the show during the slide-out was lost";
    EXPECT_TRUE(a.isShowing());
    EXPECT_TRUE(a.isShowEnd());
    // Still 1 from the first half of the test: a slide-out that was turned back doesn't report an
    // end.
    EXPECT_EQ(hideEnds, 1);
    EXPECT_TRUE(go.activeSelf());
}

TEST_F(EffectsTest, BreathingLoopAfterArrival) {
    auto& go = SceneObject::Create("fish");
    go.AddComponent<engine::SpriteRenderer>();
    auto& a = go.AddComponent<AppearInOutScreen>();
    a.appearIndicate = true;
    Frames(1);
    a.show();
    // The breathing begins only after arrival, so the slide-in is played out before the scale is
    // sampled.
    Frames(40);
    float hi = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        // The scale swings up and down, so only the highest value seen over the 60 frames is
        // steady enough to compare.
        hi = std::max(hi, go.transform().localScale().x);
    }
    EXPECT_NEAR(hi, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(go.transform().localScale().z, 1.f);
}

}  // namespace
