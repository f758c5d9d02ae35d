/*
 * Lowers the liquid of a TapTODrink cup with scripted presses and checks when it moves, stops and
 * ends. Drinking needs two things together: a finger held down, and an OnCupTop() call that
 * lifting the finger has not cancelled since. At the bottom the cup is switched off and the
 * DrinkAgain object grows to full size.
 */
#include <gtest/gtest.h>

#include "engine/input/scripted_input.h"
#include "engine/render/camera.h"
#include "src/tools/sprite/tap_to_drink.h"
#include "test_support.h"

namespace {

class TapToDrinkTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Input::SetScreenSize({768, 1136});
        auto& cam = engine::SceneObject::Create("Main Camera");
        cam.setTag("MainCamera");
        cam.transform().setPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        auto& cup = engine::SceneObject::Create("cup");
        liquid = &engine::SceneObject::Create("liquid", &cup.transform()).transform();
        liquid->setLocalPosition({0, -3.5f, 0});
        again = &engine::SceneObject::Create("again").transform();
        again->setLocalScale({0, 0, 0});
        drink = &cup.AddComponent<TapTODrink>();
        drink->moveTarget = liquid;
        drink->DrinkAgain = again;
        Frames(1);
    }
    engine::Transform *liquid = nullptr, *again = nullptr;
    TapTODrink* drink = nullptr;
};

TEST_F(TapToDrinkTest, LiftingTheFingerStopsAndTheBottomPopsTheButton) {
    engine::ScriptedInput::Press({384, 568});
    engine::ScriptedInput::RunUntilIdle();
    Frames(3);
    EXPECT_FLOAT_EQ(liquid->localPosition().y, -3.5f);  // not on the cup yet
    // The finger is already down, so this call alone starts the flow: two frames take y from -3.5
    // to -3.54.
    drink->OnCupTop();
    Frames(2);
    EXPECT_NEAR(liquid->localPosition().y, -3.54f, 1e-4);
    engine::ScriptedInput::Release({384, 568});
    engine::ScriptedInput::RunUntilIdle();
    float y = liquid->localPosition().y;
    engine::ScriptedInput::Press({384, 568});
    engine::ScriptedInput::RunUntilIdle();
    Frames(3);
    EXPECT_FLOAT_EQ(liquid->localPosition().y, y);  // a new OnCupTop is needed
    drink->OnCupTop();
    Frames(10);
    // Reaching -4 ends the drink and clears inZone; the 40 frames after it give again time to grow
    // from scale 0 to 1.
    EXPECT_FLOAT_EQ(liquid->localPosition().y, -4.f);
    EXPECT_FALSE(drink->inZone);
    Frames(40);
    EXPECT_NEAR(again->localScale().x, 1.f, 1e-4);
    EXPECT_FALSE(drink->gameObject().activeSelf());
}

}  // namespace
