// "storyTest": a voiced story on a level page. Two armature roles talk in turn from the
// packaged script "story/Level1Story"; the dialogue box at the bottom types their
// captions with the speaker's head picture and brings up its Next button. The second
// line waits for a tap on the strawberry, which the level UI's hand points at. The
// story starts once the page is up.
#include <memory>
#include <tuple>

#include "content/screens_parts.h"
#include "engine/anim/armature_animation.h"
#include "engine/anim/skeleton_data.h"
#include "engine/core/core.h"
#include "engine/io/text_asset.h"
#include "engine/physics/circle_collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "src/core/sprite_loader.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/game_page_manager.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "src/shell/story/audio_helper.h"
#include "src/shell/story/bottom_text.h"
#include "src/shell/story/level_start_story.h"
#include "src/tools/sprite/sprite_touch.h"
#include "src/ui/widgets/ui_touch_scale.h"

namespace {

using engine::Color;
using engine::RectTransform;
using engine::SceneObject;
using namespace screens_parts;

class StoryTestPage : public GamePageManager {
public:
    engine::Ref<StoryPage1::LevelStartStory> story;

protected:
    void Init() override {}
    void OnLoadingRemoved() override {
        if (story) story->StartStory();
    }
};

// The level UI the story's tap hint belongs to: top buttons waiting above the screen
// and the two hands.
void LevelUI(SceneObject& canvas) {
    engine::Transform& root = canvas.transform();
    for (auto [name, picture, x] : {std::tuple{"HomeBtn", "UI/btn_home", -300.f}, {"MoreBtnInGame", "UI/btn_next", 300.f}}) {
        RectTransform& b = Rect(name, root, {x, 0}, {110, 110});
        b.setAnchorMin({0.5f, 1});
        b.setAnchorMax({0.5f, 1});
        b.setAnchoredPosition({x, 120});
        Picture(b, Color::white(), picture);
        b.gameObject().AddComponent<UITouchScale>();
    }
    for (const char* name : {"HandUITip", "HandClickTip"}) {
        RectTransform& hand = Rect(name, root, {0, 0}, {0, 0});
        // Drawn over the world pictures it points at.
        engine::Canvas& over = hand.gameObject().AddComponent<engine::Canvas>();
        over.setOverrideSorting(true);
        over.setSortingOrder(10);
        // The fingertip, not the palm, rests on the point the hand is put at.
        Picture(Rect("hand", hand.transform(), {25, -60}, {120, 120}), Color::white(), "UI/hand").setRaycastTarget(false);
        hand.gameObject().SetActive(false);
    }
    canvas.AddComponent<BaseGameUIController>();
}

void Role(SceneObject& root, const char* name, engine::Vec3 pos, const char* picture) {
    SceneObject& o = SceneObject::Create(name, &root.transform());
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale({1.5f, 1.5f, 1});
    auto& arm = o.AddComponent<engine::ArmatureAnimation>();
    engine::SkeletonSlotInfo head;
    head.name = "head";
    head.displays = {picture};
    head.size = {1.28f, 1.28f};
    head.swing = 0.1f;
    arm.setSkeletonData(engine::SkeletonData::Create(name, {{"talk", 1.2f}, {"idle", 2.f}}, {head}));
    arm.startingAnimation = "idle";
}

void Build() {
    SceneObject& canvas = CameraAndCanvas({0.93f, 0.97f, 1.f, 1});
    engine::Transform& root = canvas.transform();

    // The dialogue box, anchored to the bottom edge.
    RectTransform& boxRt = Rect("BottomText", root, {0, -250}, {720, 240});
    boxRt.setAnchorMin({0.5f, 0});
    boxRt.setAnchorMax({0.5f, 0});
    boxRt.setPivot({0.5f, 0});
    BottomText& box = boxRt.gameObject().AddComponent<BottomText>();
    RectTransform& bgRt = Rect("BG", boxRt.transform(), {0, 0}, {720, 220});
    engine::UIImage& bg = Picture(bgRt, {1, 0.96f, 0.86f, 1});
    RectTransform& headRt = Rect("Head", boxRt.transform(), {-470, 40}, {140, 140});
    engine::UIImage& head = Picture(headRt, Color::white(), "story/head_1");
    engine::Text& caption = Label(Rect("Caption", boxRt.transform(), {0, 0}, {420, 180}), "", 34, Color::white());
    RectTransform& nextRt = Rect("Next", boxRt.transform(), {300, -60}, {100, 100});
    Picture(nextRt, Color::white(), "UI/btn_next");
    UITouchScale& next = nextRt.gameObject().AddComponent<UITouchScale>();
    box.bgImage = engine::Ref<engine::UIImage>(&bg);
    box.headIcon = engine::Ref<engine::UIImage>(&head);
    box.bottomText = engine::Ref<engine::Text>(&caption);
    box.btnNext = engine::Ref<UITouchScale>(&next);

    SceneObject::Create("AudioHelper").AddComponent<AudioHelper>().bottomText = engine::Ref<BottomText>(&box);
    LevelUI(canvas);

    // The tap object of the second line.
    SceneObject& berry = SceneObject::Create("Strawberry");
    berry.transform().setPosition({0, -1.2f, 0});
    berry.transform().setLocalScale({0.8f, 0.8f, 1});
    berry.AddComponent<engine::SpriteRenderer>().sprite = SpriteLoader::LoadSprite("kitchen/fruit_1");
    berry.AddComponent<engine::CircleCollider2D>();
    berry.AddComponent<SpriteTouch>().layerMask = engine::LayerMask::Everything();

    // The story with its roles; inactive until started.
    SceneObject& storyObj = SceneObject::Create("LevelStartStory");
    storyObj.SetActive(false);
    Role(storyObj, "Girl", {-1.8f, 0.6f, 0}, "story/head_1");
    Role(storyObj, "Boy", {1.8f, 0.6f, 0}, "story/head_2");
    auto& story = storyObj.AddComponent<StoryPage1::LevelStartStory>();
    story.bottomText = engine::Ref<BottomText>(&box);
    story.dialogueCsv = engine::Resources::Load<engine::TextAsset>("story/Level1Story");

    SceneObject::Create("Page").AddComponent<StoryTestPage>().story = engine::Ref<StoryPage1::LevelStartStory>(&story);
}

const engine::SceneRegistrar kScene("storyTest", &Build);

}  // namespace
