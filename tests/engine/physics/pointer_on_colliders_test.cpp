/*
 * Plays a scripted pointer over a box collider and checks which mouse messages reach a component
 * on the same object, then checks how a collider takes its shape from a UI rectangle. The pointer
 * script is queued first and plays while Frames runs, so the log is read afterwards. The fixture
 * adds the tagged main camera, which links screen points to the world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/scripted_input.h"
#include "engine/physics/box_collider2d.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "test_support.h"

using namespace engine;

namespace {

class Clicky : public Component {
public:
    std::vector<std::string> log;
    void Down() { log.push_back("down"); }
    // Repeated drags fold into one entry, so the expected log doesn't depend on how many frames
    // the button is held.
    void Drag() { if (log.empty() || log.back() != "drag") log.push_back("drag"); }
    void Up() { log.push_back("up"); }
    void Button() { log.push_back("button"); }
    static void Messages(MessageTable& t) {
        t.on("OnMouseDown", &Clicky::Down);
        t.on("OnMouseDrag", &Clicky::Drag);
        t.on("OnMouseUp", &Clicky::Up);
        t.on("OnMouseUpAsButton", &Clicky::Button);
    }
};

class PointerOnCollidersTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& cam = SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<Camera>();
    }
};

TEST_F(PointerOnCollidersTest, PressDragReleaseReachTheObjectUnderThePointer) {
    auto& box = SceneObject::Create("Box");
    box.AddComponent<BoxCollider2D>();
    auto& c = box.AddComponent<Clicky>();
    Vec2 centre{384, 568};  // the world origin on the 768 x 1136 screen

    ScriptedInput::Press(centre);
    ScriptedInput::WaitFrames(1);
    ScriptedInput::Move(centre + Vec2{20, 0});
    ScriptedInput::WaitFrames(1);
    ScriptedInput::Release(centre + Vec2{20, 0});
    Frames(5);
    EXPECT_EQ(c.log, (std::vector<std::string>{"down", "drag", "up", "button"}));

    c.log.clear();
    ScriptedInput::Press(centre);
    // The pressed object still gets its up, but the button message needs the release to be over it
    // as well.
    ScriptedInput::Release(centre + Vec2{300, 0});  // let go off the box
    Frames(5);
    EXPECT_EQ(c.log, (std::vector<std::string>{"down", "up"}));

    c.log.clear();
    ScriptedInput::Tap(centre + Vec2{300, 0});
    Frames(5);
    EXPECT_TRUE(c.log.empty());
}

TEST_F(PointerOnCollidersTest, BoxAddedToUIElementTakesItsRectangle) {
    auto& o = SceneObject::Create("Panel");
    auto& rt = o.AddComponent<RectTransform>();
    rt.setSizeDelta({300, 120});
    rt.setPivot({0, 0});
    auto& box = o.AddComponent<BoxCollider2D>();
    EXPECT_EQ(box.size(), Vec2(300, 120));
    // With the pivot at the lower-left corner the centre lies half the size away: 300 / 2 = 150
    // and 120 / 2 = 60.
    EXPECT_EQ(box.offset(), Vec2(150, 60));
    // Moving the element by its anchored position moves the collider with it.
    rt.setAnchoredPosition({1000, 0});
    // The rectangle now spans x 1000 to 1300 and y 0 to 120, so the second point, inside it before
    // the move, misses.
    EXPECT_TRUE(box.OverlapPoint({1010, 10}));
    EXPECT_FALSE(box.OverlapPoint({10, 10}));
}

}  // namespace
