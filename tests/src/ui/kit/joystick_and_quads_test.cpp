/*
 * Checks a joystick control and two skewable sprite quads, one drawn in the world and one in a
 * canvas. The joystick tests call the pointer handlers directly with screen points made by At,
 * then read the knob, the coordinates and the events. The quad tests change a property, run a
 * frame so that the mesh is rebuilt, and compare its four corners through ExpectCorners. Both
 * quads share the same corner layout; the canvas one is 100 times larger.
 */
#include <gtest/gtest.h>

#include "engine/render/mesh.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/event_data.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_fixture.h"
#include "src/ui/kit/joystick_controller.h"
#include "src/ui/kit/u_sprite.h"

namespace {

using engine::Vec2;

class JoystickTest : public ui_test::UITest {
protected:
    JoystickController* stick = nullptr;
    engine::RectTransform* knob = nullptr;
    void SetUp() override {
        UITest::SetUp();
        auto& canvas = MakeCanvas();
        auto& pad = MakeRect("pad", canvas.transform(), {0, 0}, {200, 200});
        // The knob is a sibling of the pad with the same centre, so its anchored position equals
        // its offset from the pad's centre.
        knob = &MakeRect("knob", canvas.transform(), {0, 0}, {40, 40});
        knob->gameObject().AddComponent<engine::UIImage>();
        stick = &pad.gameObject().AddComponent<JoystickController>();
        stick->handle = knob;
        stick->pressedScale = 1.5f;
        stick->pressedColor = {1, 0, 0, 1};
        Frames(1);
    }
    // Screen point at an offset from the pad's centre (the canvas is 1:1 with the screen).
    static engine::PointerEventData At(Vec2 offset) {
        engine::PointerEventData e;
        e.position = Vec2{384, 568} + offset;
        return e;
    }
};

TEST_F(JoystickTest, PressPlacesTheKnobWithinTheRadius) {
    // The knob may move 50 from the centre. An offset of 80 is cut to 50 and gives coordinate 1,
    // while 25 stays as it is and gives 25 / 50 = 0.5.
    struct Case { Vec2 offset; Vec2 knob; Vec2 coords; float move; };
    const Case cases[] = {
        {{80, 0}, {50, 0}, {1, 0}, 1},
        {{0, 25}, {0, 25}, {0, 0.5f}, 0.5f},
    };
    for (const auto& c : cases) {
        auto e = At(c.offset);
        stick->OnPointerDown(e);
        EXPECT_NEAR(knob->anchoredPosition().x, c.knob.x, 1e-3);
        EXPECT_NEAR(knob->anchoredPosition().y, c.knob.y, 1e-3);
        EXPECT_NEAR(stick->Coordinates().x, c.coords.x, 1e-4);
        EXPECT_NEAR(stick->Coordinates().y, c.coords.y, 1e-4);
        EXPECT_NEAR(stick->MoveValue(), c.move, 1e-4);
        // Releasing ends this press before the next case starts its own.
        stick->OnPointerUp(e);
    }
}

TEST_F(JoystickTest, EventsDraggingFlagAndSpringBack) {
    Vec2 started, moved;
    int ends = 0;
    stick->OnStartJoystickMovement.AddListener([&](JoystickController&, Vec2 c) { started = c; });
    stick->OnJoystickMovement.AddListener([&](JoystickController&, Vec2 c) { moved = c; });
    stick->OnEndJoystickMovement.AddListener([&](JoystickController&) { ++ends; });
    auto e = At({-25, 0});
    stick->OnPointerDown(e);
    // The start event already carries the coordinates of the press: -25 / 50 = -0.5.
    EXPECT_NEAR(started.x, -0.5f, 1e-4);
    // A press alone is not a drag; the flag goes up with the first OnDrag.
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_FLOAT_EQ(knob->localScale().x, 1.5f);
    EXPECT_EQ(knob->gameObject().GetComponent<engine::UIImage>()->color(), (engine::Color{1, 0, 0, 1}));
    Frames(5);  // held: no spring back
    EXPECT_NEAR(knob->anchoredPosition().x, -25, 1e-3);
    // The drag point is 100 below the centre, so the knob stops at -50 and the coordinate at -1.
    e = At({0, -100});
    stick->OnDrag(e);
    EXPECT_TRUE(stick->IsDragging());
    EXPECT_NEAR(moved.y, -1, 1e-4);
    stick->OnPointerUp(e);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(stick->IsDragging());
    EXPECT_FLOAT_EQ(knob->localScale().x, 1);
    Frames(1);
    EXPECT_NEAR(knob->anchoredPosition().y, -25, 1e-3);  // half the way per 60 Hz frame
    // Halving 25 on each frame takes it below 1e-5 after 22 frames, so 200 leave ample room.
    Frames(200);
    EXPECT_LT(knob->anchoredPosition().magnitude(), 1e-5);
}

class SkewedQuadTest : public ui_test::UITest {
protected:
    // The sprite covers the lower left 100 x 50 of a 200 x 100 texture, so its uvs end at 0.5 on
    // both axes. In the world it measures 1 x 0.5 units.
    std::shared_ptr<engine::Sprite> sprite =
        engine::Sprite::Create(engine::Texture2D::Create(200, 100), engine::Rect(0, 0, 100, 50));
};

// Corners run clockwise from the top right: top right, bottom right, bottom left, top left. A
// wrong vertex count ends only this helper, and the calling test goes on.
void ExpectCorners(const std::vector<engine::Vec3>& v, const std::vector<Vec2>& want, float scale) {
    ASSERT_EQ(v.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(v[i].x, want[i].x * scale, 1e-4) << i;
        EXPECT_NEAR(v[i].y, want[i].y * scale, 1e-4) << i;
    }
}

TEST_F(SkewedQuadTest, WorldQuadCornersShearAndPivotClamp) {
    auto& go = engine::SceneObject::Create("q");
    go.AddComponent<engine::MeshFilter>();
    go.AddComponent<engine::MeshRenderer>();
    auto& q = go.AddComponent<USprite>();
    q.m_RotatePerspective = false;
    q.setSprite(sprite);
    Frames(1);
    const std::vector<Vec2> plain = {{0.5f, 0.25f}, {0.5f, -0.25f}, {-0.5f, -0.25f}, {-0.5f, 0.25f}};
    ExpectCorners(q.mesh()->vertices, plain, 1);
    // The mesh filter must hold the quad's own mesh, or the renderer would draw something else.
    EXPECT_EQ(go.GetComponent<engine::MeshFilter>()->sharedMesh, q.mesh());
    // Uvs of the sprite's half of the texture.
    EXPECT_NEAR(q.mesh()->uv[0].x, 0.5f, 1e-5);
    EXPECT_NEAR(q.mesh()->uv[0].y, 0.5f, 1e-5);
    q.setSkewX(3);  // out of range: ignored
    Frames(1);
    ExpectCorners(q.mesh()->vertices, plain, 1);
    q.setSkewX(0.5f);
    Frames(1);
    // The shear moves the top corners 0.25 to the right and the bottom ones 0.25 to the left; the
    // heights stay the same.
    ExpectCorners(q.mesh()->vertices, {{0.75f, 0.25f}, {0.25f, -0.25f}, {-0.75f, -0.25f}, {-0.25f, 0.25f}}, 1);
    // Unlike an out-of-range skew, which is ignored, a pivot is clamped to 0..1 on each axis, here
    // to (1, 0).
    q.setPivot({1.5f, -1});
    EXPECT_EQ(q.pivot().x, 1.f);
    EXPECT_EQ(q.pivot().y, 0.f);
}

TEST_F(SkewedQuadTest, FirstColourUpdateWritesWhiteThenTheTint) {
    auto& go = engine::SceneObject::Create("q");
    go.AddComponent<engine::MeshFilter>();
    go.AddComponent<engine::MeshRenderer>();
    auto& q = go.AddComponent<USprite>();
    q.m_Color = {1, 0, 0, 1};
    q.setSprite(sprite);
    Frames(1);
    // The red set beforehand does not reach the mesh on the first update; a colour set after that
    // does.
    EXPECT_EQ(q.mesh()->colors[0], (engine::Color32{255, 255, 255, 255}));
    q.setColor({0, 0, 1, 1});
    Frames(1);
    EXPECT_EQ(q.mesh()->colors[0], (engine::Color32{0, 0, 255, 255}));
}

TEST_F(SkewedQuadTest, UiQuadIsInCanvasUnitsAndTiltsWithRotation) {
    auto& canvas = MakeCanvas();
    auto& rt = MakeRect("q", canvas.transform(), {0, 0}, {10, 10});
    auto& q = rt.gameObject().AddComponent<USpritePGUI>();
    q.setSprite(sprite);
    Frames(1);
    // The rectangle began 10 wide, so the 100 comes from the sprite's width.
    EXPECT_NEAR(rt.sizeDelta().x, 100, 1e-4);
    ExpectCorners(q.mesh()->vertices, {{0.5f, 0.25f}, {0.5f, -0.25f}, {-0.5f, -0.25f}, {-0.5f, 0.25f}}, 100);
    // The graphic's own vertices are filled by the canvas rebuild, so it is forced before they are
    // read.
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(q.meshVertices().size(), 4u);
    EXPECT_EQ(q.mainTexture(), sprite->texture());
    // 30 degrees about y: a = h * sin(30) * 0.05 = 1.25 raises corner 0 and lowers corner 1.
    rt.setLocalEulerAngles({0, 30, 0});
    Frames(1);
    // With h = 50 the tilt is 50 * 0.5 * 0.05 = 1.25, added to the half height of 25.
    EXPECT_NEAR(q.mesh()->vertices[0].y, 25 + 1.25f, 1e-3);
    EXPECT_NEAR(q.mesh()->vertices[1].y, -25 - 1.25f, 1e-3);
}

}  // namespace
