// The cupcake level: what it accepts back from the preferences store, a play from the
// map through every bar to the map again (taps and drags only) and a second play that
// shows the kept choices, the "delete" icons, the pick feedback, the back button and the
// final Next's bookkeeping.
#include <limits>
#include <string>

#include "engine/core/core.h"
#include "engine/io/player_prefs.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/rect_transform.h"
#include "level_fixture.h"
#include "src/levels/level4/game_view_controller.h"
#include "src/levels/level4/stored_choices.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"

using namespace engine;

namespace {

// Checks the cupcake level at two depths. Two table tests hand stored text straight to the
// functions that vet it, with no scene loaded. The others load the scene and work through the
// fixture, whose helpers tap objects found by hierarchy path and end in a wait, so the level has
// settled before the next step. Results are read from texture names, the view's fields and the
// preferences. The preferences are the one store that links a play to the next visit, so several
// tests load the level again to see what was kept.
TEST(CupcakeStore, StoredPathsAreReadBackOnlyInTheFormTheLevelWrites) {
    LogCapture log;
    log.Quiet();
    // The first folder of a path must be one of these names. The cupcake3 row has the right form
    // otherwise, so the set name alone gets it refused.
    const std::vector<std::string> sets{"cupcake1", "cupcake2"};
    const struct {
        const char* key;
        const char* value;
        const char* accepted;  // null: refused
    } cases[] = {
        {"cupCupCake", "cupcake1/cake/cup/1/cup_3.png", "cupcake1/cake/cup/1/cup_3.png"},
        {"frostingCupCake", "cupcake2/cake/frosting/1/frosting_10.png", "cupcake2/cake/frosting/1/frosting_10.png"},
        {"sugar0", "cupcake1/cake/sugar/1/sugar_20.png", "cupcake1/cake/sugar/1/sugar_20.png"},
        {"sugar12", "cupcake2/cake/sugar/1/sugar_1.png", "cupcake2/cake/sugar/1/sugar_1.png"},
        {"cupCupCake", "1", nullptr},  // the default: no picture
        {"cupCupCake", "", nullptr},
        {"cupCupCake", "../../../etc/passwd", nullptr},
        {"cupCupCake", "cupcake1/cake/cup/1/../../../../secret.png", nullptr},
        {"cupCupCake", "/etc/cupcake1/cake/cup/1/cup_1.png", nullptr},
        {"cupCupCake", "cupcake1//cake/cup/1/cup_1.png", nullptr},
        {"cupCupCake", "cupcake3/cake/cup/1/cup_1.png", nullptr},       // no such set
        {"cupCupCake", "cupcake1/cake/frosting/1/frosting_1.png", nullptr},  // another part
        {"cupCupCake", "cupcake1/cake/cup/2/icon_cup_1.png", nullptr},
        {"cupCupCake", "cupcake1/cake/cup/1/cup_-1.png", nullptr},
        {"cupCupCake", "cupcake1/cake/cup/1/cup_01.png", nullptr},
        {"cupCupCake", "cupcake1/cake/cup/1/cup_1.png.jpg", nullptr},
        {"sugarCount", "cupcake1/cake/sugar/1/sugar_1.png", nullptr},  // a key of no part
        {"Face", "cupcake1/cake/cup/1/cup_1.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        auto got = Level4::AcceptStoredPath(c.key, c.value, sets);
        if (c.accepted) {
            ASSERT_TRUE(got);
            // An accepted path comes back exactly as it was stored, not rewritten.
            EXPECT_EQ(*got, c.accepted);
        } else {
            EXPECT_FALSE(got);
        }
    }
    // A path with an embedded NUL (the stored text holds it) is refused.
    EXPECT_FALSE(Level4::AcceptStoredPath("cupCupCake", std::string("cupcake1/cake/cup/1/cup_1\0.png", 31), sets));
}

// The stored type counts from 1 and the index from 0, so "2" gives index 1. With two sets, "3" and
// "9999" come down to 1, the last set. Text with a stray space or letter, an empty text, numbers
// below 1 and the five-digit "99999" all give 0.
TEST(CupcakeStore, ChooseTypeIsClampedToTheSetsThatExist) {
    LogCapture log;
    log.Quiet();
    const struct {
        const char* stored;
        int index;
    } cases[] = {{"1", 0}, {"2", 1}, {"3", 1}, {"9999", 1}, {"99999", 0}, {"0", 0}, {"-1", 0}, {"abc", 0}, {"", 0}, {" 2", 0}, {"2x", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(Level4::SetIndexOfType(c.stored, 2), c.index);
    }
    EXPECT_EQ(Level4::SetIndexOfType("2", 0), 0);  // no set at all: never negative
}

// The lookups search the scene at each call instead of keeping pointers, because the tests load
// the level repeatedly and objects found before a load must not be used after it.
class Cupcake : public level_test::LevelTest {
protected:
    // Each bar's icons sit below this path in a group of their own, for example cup_Icons/cup_2 or
    // cup_Icons/delete.
    static constexpr const char* kContent = "/Canvas/Bottom_Anchor/SecondBar/ScrollBar/Viewport/Content/";

    // Null while no level page exists, so tests assert on it before they read the view's fields.
    Level4::GameViewController* View() {
        auto* page = Level4::LevelPageManager::Instance.get();
        return page ? page->gameViewController.get() : nullptr;
    }
    // Loads the level and waits for the first bar to settle.
    void Start() {
        SceneManager::LoadSceneNow("Level4");
        Wait(8.5f);
    }
    SceneObject* Icon(const std::string& category, const std::string& item) {
        return Obj(std::string(kContent) + category + "_Icons/" + item);
    }
    void Pick(const std::string& category, int n) {
        // Pick("cup", 2) looks for cup_Icons/cup_2. If the icon is missing, the ASSERT below
        // leaves only this helper: the failure is recorded and the calling test goes on.
        SceneObject* icon = Icon(category, category + "_" + std::to_string(n));
        ASSERT_TRUE(icon) << category << " " << n;
        Tap(*icon);
        Wait(0.4f);
    }
    void Delete(const std::string& category) {
        SceneObject* icon = Icon(category, "delete");
        ASSERT_TRUE(icon) << category;
        Tap(*icon);
        Wait(0.4f);
    }
    // Both waits matter: a tap during the first would come too early, and the second gives the
    // following bar time to replace the old one.
    void Next() {
        Wait(0.6f);  // Next grows in before it takes taps
        SceneObject* next = Obj("/Canvas/NextBtn");
        ASSERT_TRUE(next);
        Tap(*next);
        Wait(1.6f);
    }
    SpriteRenderer* Part(const std::string& category) {
        SceneObject* o = Obj("/Container/CupCake/" + category);
        return o ? o->GetComponent<SpriteRenderer>() : nullptr;
    }
    // An empty string stands for a missing renderer, sprite or texture alike, so a caller can
    // compare names without checking pointers first. The names keep their extension, as in
    // cup_2.png.
    static std::string PictureOf(const SpriteRenderer* sr) {
        if (!sr || !sr->sprite || !sr->sprite->texture()) return "";
        return sr->sprite->texture()->name();
    }
    // Without a view this gives an empty list, so a size check fails cleanly instead of following
    // a null pointer.
    std::vector<SceneObject*> Stickers() { return View() ? View()->Stickers() : std::vector<SceneObject*>{}; }
};

TEST_F(Cupcake, PlayedFromTheMapThroughEveryBarAndBackWithStickers) {
    // This is a static setting that outlasts scene loads, so it is switched back once the map has
    // returned.
    ScriptedInput::SetUseMouse(true);  // played with the mouse (the table level uses touches)
    SceneManager::LoadSceneNow("MapPage");
    Wait(3.f);
    SceneObject* node = Obj("/Canvas/4");
    ASSERT_TRUE(node);
    Tap(*node);
    ASSERT_TRUE(WaitForScene("Level4", 12.f));
    ASSERT_TRUE(View());
    Wait(10.f);  // the overlay leaves, the intro runs, the first bar is in
    EXPECT_TRUE(BlockLayer::blocks.empty());
    Shot("l4_wall_first_visit");
    {
        // The framed picture is on the wall: on screen, above the cupcake being made.
        const Bounds frame = Obj("/Container/Decoration/Frame")->GetComponent<SpriteRenderer>()->bounds();
        const Bounds cake = Obj("/Container/CupCake/cake")->GetComponent<SpriteRenderer>()->bounds();
        EXPECT_GT(frame.min().x, -3.84f);
        EXPECT_LT(frame.max().x, 3.84f);
        // The upper limit works out at 5.68 - 1.2 = 4.48 units.
        EXPECT_LT(frame.max().y, 5.68f - 1.2f) << "clear of the top buttons";
        // The bounds cover only the cake's own picture, so one more unit is asked for to leave
        // room for the topper.
        EXPECT_GT(frame.min().y, cake.max().y + 1.f) << "clear of the cupcake and its topper";
    }
    EXPECT_GE(Played("Vo/25"), 1);  // the cup bar speaks

    Pick("cup", 2);
    EXPECT_EQ(PictureOf(Part("cup")), "cup_2.png");
    // The choice is stored on the pick itself, before Next, under the category name followed by
    // CupCake.
    EXPECT_EQ(PlayerPrefs::GetString("cupCupCake"), "cupcake1/cake/cup/1/cup_2.png");
    Next();
    Pick("frosting", 3);
    EXPECT_EQ(PictureOf(Part("frosting")), "frosting_3.png");
    Next();

    // Two stickers fly in to the holder; one is dragged onto the cake, one off it.
    Pick("sugar", 1);
    Pick("sugar", 4);
    // The wait inside Pick is too short for the flights, and the positions below count only once
    // both stickers have landed.
    Wait(1.5f);
    std::vector<SceneObject*> stickers = Stickers();
    ASSERT_EQ(stickers.size(), 2u);
    // Stickers are numbered in the order they are picked, not by their icon: the second pick, icon
    // 4, is stored under sugar1.
    EXPECT_EQ(stickers[0]->name(), "sugar0");
    EXPECT_EQ(PlayerPrefs::GetString("sugar1"), "cupcake1/cake/sugar/1/sugar_4.png");
    const Vec3 home = Obj("/Container/CupCake/sugar")->transform().position();
    EXPECT_LT((stickers[1]->transform().position() - home).magnitude(), 0.05f);
    // Both stickers now lie on the same spot in the holder. A drag from here takes the later one
    // first, and once that has moved away, the same start point reaches the first one.
    const Vec2 start = ScreenOf(*stickers[1]);
    Drag(start, start + Vec2{-80, -60});
    Wait(0.3f);
    EXPECT_GT((stickers[1]->transform().position() - home).magnitude(), 0.3f);  // stays on the cake
    EXPECT_TRUE(stickers[1]->GetComponent<SpriteRenderer>()->flipX);          // it went left
    // The drop point is away from the cake, so sticker 0 must return to the holder while sticker 1
    // stays where it was put.
    Drag(start, Vec2{700, 700});
    Wait(0.3f);
    EXPECT_LT((stickers[0]->transform().position() - home).magnitude(), 0.05f);  // back home
    // Read before the scene is left, while the sticker still exists. It is the local position,
    // because that is what the final Next stores and what is compared below.
    const Vec3 kept = stickers[1]->transform().localPosition();
    Next();

    Pick("glitter", 5);
    Next();
    Pick("topper", 1);
    Next();  // after the last bar: the share button, then the final Next
    SceneObject* share = Obj("/Canvas/ShareBtn");
    ASSERT_TRUE(share);
    EXPECT_TRUE(share->activeSelf());
    EXPECT_FALSE(Obj("/Canvas/ForwardButton"));
    Next();
    EXPECT_EQ(PlayerPrefs::GetInt("sugarChidrens", 0), 2);
    EXPECT_LT((PlayerPrefs::GetVector3("sugar1Position") - kept).magnitude(), 0.01f);
    EXPECT_EQ(PlayerPrefs::GetInt("lockNum1", 0), 4);
    ASSERT_TRUE(WaitForScene("MapPage", 12.f));
    ScriptedInput::SetUseMouse(false);

    // The next visit shows the kept choices on last time's cupcake.
    SceneManager::LoadSceneNow("Level4");
    // Three frames instead of the full wait in Start: the kept pictures must be up before the
    // intro has run.
    Frames(3);
    // A missing object gives "(missing)" and an object without a picture gives "", so the two
    // cases can't be confused in the checks below.
    auto shown = [](const char* key) {
        SceneObject* o = SceneObject::Find(std::string("/Container/Decoration/") + key);
        return o ? PictureOf(o->GetComponent<SpriteRenderer>()) : std::string("(missing)");
    };
    EXPECT_EQ(shown("cupCupCake"), "cup_2.png");
    EXPECT_EQ(shown("frostingCupCake"), "frosting_3.png");
    EXPECT_EQ(shown("glitterCupCake"), "glitter_5.png");
    EXPECT_EQ(shown("topperCupCake"), "topper_1.png");
    EXPECT_EQ(shown("sugar0"), "sugar_1.png");
    EXPECT_EQ(shown("sugar1"), "sugar_4.png");
    // Only two stickers were kept. The third place exists on the wall but stays empty.
    EXPECT_EQ(shown("sugar2"), "");
    EXPECT_EQ(PictureOf(Part("cake")), "cake.png");

    Wait(7.f);
    Shot("l4_wall_second_visit");
    // Last time's cupcake hangs on the wall as a picture: all of it inside its frame.
    SceneObject* frame = Obj("/Container/Decoration/Frame");
    ASSERT_TRUE(frame);
    const SpriteRenderer* framePicture = frame->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(framePicture && framePicture->sprite);
    const Bounds inside = framePicture->bounds();
    for (const SpriteRenderer* r : Obj("/Container/Decoration")->GetComponentsInChildren<SpriteRenderer>(false)) {
        // Skips the frame itself and empty places such as sugar2, which have no picture to
        // measure.
        if (r == framePicture || !r->sprite) continue;
        const Bounds b = r->bounds();
        // For an axis-aligned box, two opposite corners inside the frame mean that the whole box
        // is inside.
        EXPECT_TRUE(inside.Contains(b.min()) && inside.Contains(b.max())) << r->gameObject().name();
        // A picture that did not sort above the frame could be covered by it.
        EXPECT_GT(r->sortingOrder(), framePicture->sortingOrder()) << r->gameObject().name();
    }
}

TEST_F(Cupcake, HostileStoredValuesAreIgnoredAndTheSceneKeepsItsPictures) {
    PlayerPrefs::SetString("ChooseType", "../7");
    PlayerPrefs::SetString("cupCupCake", "../../../../etc/passwd");
    // A well-formed path from the second set, though the bad type above falls back to the first.
    // Stored pictures are accepted from either set, whichever one is in play.
    PlayerPrefs::SetString("frostingCupCake", "cupcake2/cake/frosting/1/frosting_2.png");
    Start();
    Level4::GameViewController* view = View();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->switchIndex, 0);
    // The name counts from 1 while the index counts from 0.
    EXPECT_EQ(view->switchName, "1");
    SceneObject* cup = Obj("/Container/Decoration/cupCupCake");
    ASSERT_TRUE(cup);
    // The refused path leaves this place without a sprite, and the next check shows that one bad
    // entry doesn't hold back a good one.
    EXPECT_FALSE(cup->GetComponent<SpriteRenderer>()->sprite);
    EXPECT_EQ(PictureOf(Obj("/Container/Decoration/frostingCupCake")->GetComponent<SpriteRenderer>()),
              "frosting_2.png");

    PlayerPrefs::SetString("ChooseType", "2");
    Start();
    ASSERT_TRUE(View());
    EXPECT_EQ(View()->switchIndex, 1);
    Pick("cup", 1);
    // Type "2" gives index 1, so new picks are now written with the cupcake2 folder.
    EXPECT_EQ(PlayerPrefs::GetString("cupCupCake"), "cupcake2/cake/cup/1/cup_1.png");
}

TEST_F(Cupcake, DeleteTakesThePartOffAndItStaysOff) {
    Start();
    Pick("cup", 3);
    ASSERT_EQ(PictureOf(Part("cup")), "cup_3.png");
    // Fetched while the button is showing, so that its active flag can still be read after the
    // delete hides it.
    SceneObject* next = Obj("/Canvas/NextBtn");
    ASSERT_TRUE(next);
    Delete("cup");
    EXPECT_EQ(PictureOf(Part("cake")), "cake.png");
    EXPECT_FALSE(Part("cup")->sprite);
    EXPECT_FALSE(next->activeSelf());
    EXPECT_FALSE(PlayerPrefs::HasKey("cupCupCake"));  // not back at the next visit
    Pick("cup", 4);  // a pick brings Next back
    Next();
    Pick("frosting", 2);
    Delete("frosting");
    EXPECT_FALSE(Part("frosting")->sprite);
    EXPECT_FALSE(Obj("/Canvas/NextBtn"));
    EXPECT_FALSE(PlayerPrefs::HasKey("frostingCupCake"));
    Pick("frosting", 1);
    Next();

    // Planted by hand, because a play writes sticker positions only at the final Next. It shows
    // below that the delete icon removes the pictures' keys but not the positions.
    PlayerPrefs::SetVector3("sugar0Position", {1, 2, 3});
    Pick("sugar", 1);
    Pick("sugar", 2);
    Pick("sugar", 3);
    ASSERT_EQ(Stickers().size(), 3u);
    Delete("sugar");
    Frames(1);
    EXPECT_TRUE(Stickers().empty());
    for (const char* k : {"sugar0", "sugar1", "sugar2"}) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
    EXPECT_TRUE(PlayerPrefs::HasKey("sugar0Position"));  // kept until the final Next
    Pick("sugar", 5);
    ASSERT_EQ(Stickers().size(), 1u);
    EXPECT_EQ(Stickers()[0]->name(), "sugar0");  // numbered from 0 again
}

TEST_F(Cupcake, EveryThirdPickCelebratesAndTheBackButtonWalksBack) {
    Start();
    Level4::GameViewController* view = View();
    ASSERT_TRUE(view);
    // The celebration is measured as a change from this count, so anything played earlier doesn't
    // matter.
    const int magic = Played("Vo/magic1");
    Pick("cup", 1);
    Pick("cup", 2);
    EXPECT_EQ(Played("Vo/magic1"), magic);
    EXPECT_EQ(Played("UI/shiny"), 2);
    EXPECT_FALSE(view->choosPart->activeSelf());
    // Picks one and two give only the shiny sound. The third adds the voice and switches the
    // effect object on.
    Pick("cup", 3);
    EXPECT_EQ(Played("Vo/magic1"), magic + 1);
    EXPECT_TRUE(view->choosPart->activeSelf());
    Wait(2.5f);
    EXPECT_FALSE(view->choosPart->activeSelf());
    // With the celebration over, the background is back at scale 1 and the table at 1.1, so
    // nothing of the effect stays behind.
    EXPECT_NEAR(view->bg->transform().localScale().x, 1.f, 1e-3f);
    EXPECT_NEAR(view->table->transform().localScale().y, 1.1f, 1e-3f);

    EXPECT_FALSE(Obj("/Canvas/ForwardButton"));
    Next();  // bar 2: the back button comes, mirrored
    SceneObject* back = Obj("/Canvas/ForwardButton");
    ASSERT_TRUE(back);
    Wait(0.6f);
    // The negative x scale is what mirrors the picture; its size is 0.8.
    EXPECT_NEAR(back->transform().localScale().x, -0.8f, 1e-3f);
    Pick("frosting", 1);
    Next();  // bar 3
    // nextIndex counts bars from 1, so it reads 3 on the sugar bar, and each tap on the back
    // button lowers it by one.
    EXPECT_EQ(view->nextIndex, 3);
    Tap(*back);
    Wait(1.6f);
    EXPECT_EQ(view->nextIndex, 2);
    EXPECT_TRUE(Icon("frosting", "delete"));
    EXPECT_TRUE(Obj("/Canvas/ForwardButton"));
    Tap(*back);
    Wait(1.6f);
    EXPECT_EQ(view->nextIndex, 1);
    EXPECT_TRUE(Icon("cup", "delete"));
    // The first bar has nothing before it, so the back button is gone again.
    EXPECT_FALSE(Obj("/Canvas/ForwardButton"));
}

TEST_F(Cupcake, FinalNextKeepsTheStickersAndRaisesTheLockOnlyUpToFour) {
    // The lock becomes the larger of 4 and its old value: 1 and 3 rise to 4, while 5 stays. The
    // last row stores the largest int as the sticker count, and the clean-up must still finish and
    // remove the three real entries.
    const struct {
        int lockBefore;
        int lockAfter;
        int stickers;
        int countBefore;  // the stored sticker count (any value a store may hold)
    } cases[] = {{1, 4, 0, 3}, {3, 4, 1, 3}, {5, 5, 0, 3}, {1, 4, 0, std::numeric_limits<int>::max()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lockBefore);
        // The rows share one test body, so each must start from a fresh engine and an empty store,
        // or the keys of the row before would decide the result.
        Engine::Reset();
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt("lockNum1", c.lockBefore);
        // Stickers of an earlier play with three of them.
        PlayerPrefs::SetInt("sugarChidrens", c.countBefore);
        for (int n = 0; n < 3; ++n) {
            PlayerPrefs::SetString("sugar" + std::to_string(n), "cupcake1/cake/sugar/1/sugar_1.png");
            PlayerPrefs::SetVector3("sugar" + std::to_string(n) + "Position", {0, 0, 0});
        }
        Start();
        ASSERT_TRUE(View());
        // Rows without stickers call the handler directly on an untouched cupcake. The other row
        // plays all five bars, so the handler is also reached through the real button.
        if (c.stickers == 0) {
            View()->OnFinalNext();
        } else {
            for (const char* bar : {"cup", "frosting", "sugar", "glitter", "topper"}) {
                Pick(bar, 1);
                Next();
            }
            Next();  // the final Next
        }
        EXPECT_EQ(PlayerPrefs::GetInt("lockNum1", 0), c.lockAfter);
        // With no stickers the count's key is removed, not stored as 0.
        if (c.stickers == 0) EXPECT_FALSE(PlayerPrefs::HasKey("sugarChidrens"));
        else EXPECT_EQ(PlayerPrefs::GetInt("sugarChidrens", 0), 1);
        // Starts at the first number the new play did not use. With one sticker, sugar0 is kept
        // and sugar1 and sugar2 must go; with none, all three must go, pictures and positions
        // alike.
        for (int n = c.stickers; n < 3; ++n) {
            EXPECT_FALSE(PlayerPrefs::HasKey("sugar" + std::to_string(n))) << n;
            EXPECT_FALSE(PlayerPrefs::HasKey("sugar" + std::to_string(n) + "Position")) << n;
        }
        // The test stops once the load has begun and doesn't wait for the map. This has to be an
        // ASSERT because the next line reads through the pointer.
        ASSERT_TRUE(Loading::current);
        EXPECT_EQ(Loading::current->nextScene, "MapPage");
    }
}

}  // namespace
