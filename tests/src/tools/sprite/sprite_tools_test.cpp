/*
 * Calls the drag, hover and tap hooks of the sprite tools directly, without finger input, and
 * checks the positions, events and child objects that result. SpriteDragTool and
 * SpriteCollisionTriggerTool sit beside a SpriteDrag on the same object and are handed it as an
 * argument. For SprinkleDrap a small hierarchy is built first and the component added last, so the
 * children are there when it starts.
 */
#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "src/tools/sprite/sprinkle_drap.h"
#include "src/tools/sprite/sprite_collision_trigger_tool.h"
#include "src/tools/sprite/sprite_drag_tool.h"
#include "test_support.h"

namespace {

class SpriteToolsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        auto& cam = engine::SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
    }
};

TEST_F(SpriteToolsTest, DragZoneConfinesAndSmallMovesRaiseNothing) {
    auto& piece = engine::SceneObject::Create("candy");
    piece.AddComponent<engine::SpriteRenderer>();
    auto& drag = piece.AddComponent<SpriteDrag>();
    auto& tool = piece.AddComponent<SpriteDragTool>();
    auto& zoneObj = engine::SceneObject::Create("zone");
    auto& zone = zoneObj.AddComponent<engine::BoxCollider2D>();
    zone.setSize({2, 2});  // x and y within -1..1
    tool.dragZone = &zone;
    int moves = 0;
    tool.onDragMove().AddListener([&] { ++moves; });
    Frames(1);
    tool.OnBeginDragAction(drag);
    piece.transform().setPosition({5, -3, 2});
    tool.OnDragAction(drag);
    // x and y are clamped into the zone while z keeps its 2. Being pulled back onto the edge still
    // counts as a move.
    EXPECT_EQ(piece.transform().position(), (engine::Vec3{1, -1, 2}));
    EXPECT_EQ(moves, 1);
    piece.transform().setPosition({0.99f, -1, 2});  // 0.01: not a move
    tool.OnDragAction(drag);
    // This is 0.02 from the zone's edge but 0.01 from the previous call, so the distance is taken
    // from the last position even if that one raised nothing. The step from 0.98 to 0.9 below is
    // 0.08 and does count.
    piece.transform().setPosition({0.98f, -1, 2});  // per frame, not cumulative
    tool.OnDragAction(drag);
    EXPECT_EQ(moves, 1);
    piece.transform().setPosition({0.9f, -1, 2});
    tool.OnDragAction(drag);
    EXPECT_EQ(moves, 2);
}

TEST_F(SpriteToolsTest, TriggerToolLooksAtTheFirstColliderAndReportsOnce) {
    auto& obj = engine::SceneObject::Create("spoon");
    obj.AddComponent<engine::SpriteRenderer>();
    auto& drag = obj.AddComponent<SpriteDrag>();
    auto& tool = obj.AddComponent<SpriteCollisionTriggerTool>();
    auto& target = engine::SceneObject::Create("cup").AddComponent<engine::BoxCollider2D>();
    auto& other = engine::SceneObject::Create("plate").AddComponent<engine::BoxCollider2D>();
    tool.cols = {&target};
    tool.sendHoverOnce = true;
    int hovers = 0;
    tool.onHover().AddListener([&] { ++hovers; });
    Frames(1);
    EXPECT_FALSE(target.enabled());  // live only while dragged
    EXPECT_TRUE(drag.sendHoverEvent);
    tool.OnBeginDragAction(drag);
    EXPECT_TRUE(target.enabled());
    // target is in the list but second, so the hover is not reported.
    obj.SendMessage("OnToolHover", engine::Value(ColliderList{&other, &target}));
    EXPECT_EQ(hovers, 0);
    obj.SendMessage("OnToolHover", engine::Value(ColliderList{&target}));
    EXPECT_EQ(hovers, 1);
    EXPECT_EQ(tool.hoverCollider2D(), &target);
    tool.OnEndDragAction(drag);
    EXPECT_FALSE(target.enabled());
    EXPECT_EQ(tool.hoverCollider2D(), nullptr);
    // A second drag before the fly-back has ended reports nothing.
    tool.OnBeginDragAction(drag);
    obj.SendMessage("OnToolHover", engine::Value(ColliderList{&target}));
    EXPECT_EQ(hovers, 1);
    // The fly-back re-arms sendHoverOnce by itself; the next hover counts without another
    // OnBeginDragAction.
    tool.OnTweenBackAction(drag);
    obj.SendMessage("OnToolHover", engine::Value(ColliderList{&target}));
    EXPECT_EQ(hovers, 2);
}

class SprinkleTest : public SpriteToolsTest {
protected:
    void SetUp() override {
        SpriteToolsTest::SetUp();
        auto& root = engine::SceneObject::Create("sprinkler");
        auto& templ = engine::SceneObject::Create("piece", &root.transform());
        templ.AddComponent<engine::SpriteRenderer>();
        templ.SetActive(false);
        fall = &engine::SceneObject::Create("fall", &root.transform()).transform();
        dec = &engine::SceneObject::Create("dec", &root.transform()).transform();
        at = &engine::SceneObject::Create("AtDecParent", &root.transform()).transform();
        // Nothing here assigns this object to s; the component finds it itself, as the hidehand
        // check in the next test shows.
        hand = &engine::SceneObject::Create("HandClickTip");
        s = &root.AddComponent<SprinkleDrap>();
        s->sParent = fall;
        s->path = "level1/sprinkles/1/sprinkle_";
        s->num = 1;
        Frames(1);
    }
    engine::Transform *fall = nullptr, *dec = nullptr, *at = nullptr;
    engine::SceneObject* hand = nullptr;
    SprinkleDrap* s = nullptr;
};

TEST_F(SprinkleTest, TapsMakeFiveToSevenPiecesUntilTheAreaIsFull) {
    ASSERT_EQ(s->hidehand.get(), hand);
    // 20 taps make at least 100 pieces under fall, yet the last one still yields five or more,
    // because dec is what the cap counts.
    for (int i = 0; i < 20; ++i) {
        int before = fall->childCount();
        s->OnTap();
        int made = fall->childCount() - before;
        EXPECT_GE(made, 5);
        EXPECT_LE(made, 7);
    }
    EXPECT_FALSE(hand->activeSelf());
    // From here on new pieces go under dec instead of fall.
    s->IsInDec();
    EXPECT_FALSE(fall->gameObject().activeSelf());
    // The cap counts the decorating area, where the pieces go.
    for (int i = 0; i < 100; ++i) engine::SceneObject::Create("x", at);
    s->OnTap();
    EXPECT_GE(dec->childCount(), 5) << "pieces elsewhere do not count";
    // 40 more taps would add at least 200 pieces; the total must stop at exactly 100, even if that
    // cuts a batch short.
    for (int i = 0; i < 40; ++i) s->OnTap();
    EXPECT_EQ(dec->childCount(), 100) << "no more than the cap";
}

TEST_F(SprinkleTest, HintReturnsOnlyOverASparseArea) {
    struct Case {
        int pieces;
        bool shown;
    };
    // Pieces pile up across the cases: 8 are made, then one more. Nine is thus enough to keep the
    // hint away.
    for (Case c : {Case{8, true}, Case{9, false}}) {
        hand->SetActive(false);
        while (dec->childCount() < c.pieces) engine::SceneObject::Create("p", dec);
        s->OnFingerUpShowHand();
        // 24 frames are 0.4 s at 60 a second, and the hint may appear on the 25th but not before.
        // readytoshowfinger is cleared by then even if the hint stays hidden.
        Frames(24);
        EXPECT_FALSE(hand->activeSelf());
        Frames(1);
        EXPECT_EQ(hand->activeSelf(), c.shown) << c.pieces;
        EXPECT_FALSE(s->readytoshowfinger);
    }
}

TEST_F(SprinkleTest, APieceSlowsDownAndStops) {
    auto& p = engine::SceneObject::Create("piece");
    auto& sp = p.AddComponent<speed>();
    sp.sudu = 2.f;
    sp.minspeed = sp.maxspeed = 0.9f;
    Frames(60);
    EXPECT_TRUE(sp.isEnd);
    float y = p.transform().position().y;
    EXPECT_LT(y, 0.f);
    // isEnd alone would not prove that the piece rests, so ten more frames must leave y untouched.
    Frames(10);
    EXPECT_FLOAT_EQ(p.transform().position().y, y);
}

}  // namespace
