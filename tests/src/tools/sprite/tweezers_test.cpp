/*
 * Exercises the tweezers' tray and the item image at their tip. The tray tests slide it in and out
 * and fill its slots, while the last test hands items to a TweezerLogic and follows the image's
 * size and scale. Animations advance only when frames are stepped, so each check depends on how
 * many frames ran before it.
 */
#include <gtest/gtest.h>

#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/tools/sprite/tweezer_logic.h"
#include "src/tools/sprite/tweezer_plate.h"
#include "test_support.h"

namespace {

std::shared_ptr<engine::Sprite> Pic(int w = 10, int h = 10) {
    return engine::Sprite::Create(engine::Texture2D::Create(w, h));
}

class TweezersTest : public testing_support::EngineTest {
protected:
    // A tray with its own image and two slot images.
    TweezerPlate& Plate() {
        auto& tray = engine::SceneObject::Create("tray");
        // This x of 190 is the tray's hidden position: showing moves it to smaller values and
        // hiding has to bring it back exactly here.
        tray.AddComponent<engine::RectTransform>().setAnchoredPosition({190, 0});
        tray.AddComponent<engine::UIImage>();
        for (const char* n : {"slot1", "slot2"}) {
            auto& s = engine::SceneObject::Create(n, &tray.transform());
            s.AddComponent<engine::RectTransform>();
            s.AddComponent<engine::UIImage>();
        }
        // The plate is added last, when the images it fills already exist, and it switches the
        // tray off straight away.
        return tray.AddComponent<TweezerPlate>();
    }
};

TEST_F(TweezersTest, HideDuringShowDropsShowsCallback) {
    auto& p = Plate();
    EXPECT_FALSE(p.gameObject().activeSelf());
    bool shown = false, hidden = false;
    p.Show([&] { shown = true; });
    EXPECT_TRUE(p.gameObject().activeSelf());
    // Ten frames stop the slide part of the way, so the Hide below interrupts a Show whose
    // callback is still waiting.
    Frames(10);
    float midway = p._rectTransform->anchoredPosition().x;
    EXPECT_LT(midway, 190.f);
    p.Hide([&] { hidden = true; });
    Frames(40);
    EXPECT_FALSE(shown);
    EXPECT_TRUE(hidden);
    EXPECT_FLOAT_EQ(p._rectTransform->anchoredPosition().x, 190.f);
    EXPECT_FALSE(p.gameObject().activeSelf());
}

TEST_F(TweezersTest, SlotsFillInOrderAndAFullTrayIgnoresItems) {
    auto& p = Plate();
    p.Show();
    auto a = Pic(), b = Pic(), c = Pic(), d = Pic();
    p.AddSpriteToPlate({0, 0, 0}, a);  // the tray's own image is the first slot
    p.AddSpriteToPlate({0, 0, 0}, b);
    p.AddSpriteToPlate({0, 0, 0}, c);
    auto images = p.GetComponentsInChildren<engine::UIImage>(false);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0]->sprite(), a);
    EXPECT_EQ(images[2]->sprite(), c);
    // All three images are taken by now, so this fourth item must not replace any of them.
    p.AddSpriteToPlate({0, 0, 0}, d);
    for (auto* img : images) EXPECT_NE(img->sprite(), d);
    p.ClearAllSprite();
    for (auto* img : images) {
        EXPECT_FALSE(img->sprite());
        EXPECT_FLOAT_EQ(img->color().a, 0.f);
    }
}

TEST_F(TweezersTest, HeldItemScaleCompounds) {
    auto& tip = engine::SceneObject::Create("tip");
    tip.AddComponent<engine::RectTransform>();
    auto& img = tip.AddComponent<engine::UIImage>();
    auto& t = engine::SceneObject::Create("tweezers").AddComponent<TweezerLogic>();
    t.tweezerItemImage = &img;
    Frames(1);
    EXPECT_FLOAT_EQ(img.color().a, 0.f);  // cleared at start
    t.AddItem(Pic(12, 8), 2.f, true);
    EXPECT_EQ(img.GetComponent<engine::RectTransform>()->sizeDelta(), (engine::Vec2{12, 8}));
    // Lets the scaling of the first item finish before the second one multiplies the scale again.
    Frames(40);
    t.AddItem(Pic(), 2.f, true);
    Frames(40);
    // The scale isn't reset between items: 1 times 2 times 2 gives 4. The next item passes false,
    // so its factor of 0.5 applies without any frame and leaves 2.
    EXPECT_NEAR(img.transform().localScale().x, 4.f, 1e-4);
    t.AddItem(Pic(), 0.5f, false);
    EXPECT_NEAR(img.transform().localScale().x, 2.f, 1e-4);
}

}  // namespace
