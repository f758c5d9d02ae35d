// Popup base: open and close sequences on a virtual clock, the pause/resume balance,
// block layers, pictures.
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "fake_picture_source.h"
#include "picture_files.h"
#include "src/core/messenger.h"
#include "src/ui/base_popup.h"
#include "src/ui/director.h"
#include "src/ui/ui_services.h"
#include "test_support.h"

using namespace engine;

namespace {

// Step of the virtual clock in seconds. Sequences advance by whole frames, so the time checks
// allow a few steps of tolerance.
constexpr float kDt = 0.01f;

// Notes the game time at which each stage of the popup is reached. A missing key means the stage
// has not happened, which tests check with count().
struct Recorder : BasePopUp {
    std::map<std::string, float> at;
    void OnStart() override {
        BasePopUp::OnStart();
        at["start"] = Time::time();
    }
    void OnShow() override {
        BasePopUp::OnShow();
        at["show"] = Time::time();
    }
    void OnClose() override {
        // Taken before the base handler runs, so the time is that of the call itself.
        at["close"] = Time::time();
        BasePopUp::OnClose();
    }
};

// A popup: full-screen mask and a container, as the templates build them.
SceneObject& BuildPopup(Transform* parent, BasePopUp::AnimType type) {
    SceneObject& root = SceneObject::Create("UiFwPopUp", parent);
    root.AddComponent<RectTransform>();
    SceneObject& maskObj = SceneObject::Create("mask", &root.transform());
    maskObj.AddComponent<RectTransform>();
    UIImage& mask = maskObj.AddComponent<UIImage>();
    SceneObject& box = SceneObject::Create("container", &root.transform());
    RectTransform& rt = box.AddComponent<RectTransform>();
    // Added after mask and container exist; its fields are filled in before the template returns,
    // so they are ready when the first frame runs.
    Recorder& p = root.AddComponent<Recorder>();
    p.mask = &mask;
    p.container = &rt;
    p.animType = type;
    return root;
}

// Registered during static initialisation, before a test runs, so Show can find the template by
// name. The explicit reference return type matters: without it the lambda would return SceneObject
// by value.
const TemplateRegistrar kScale("UiFwScalePopUp", [](Transform* parent) -> SceneObject& {
    return BuildPopup(parent, BasePopUp::AnimType::Scale);
});
const TemplateRegistrar kTop("UiFwTopPopUp", [](Transform* parent) -> SceneObject& {
    return BuildPopup(parent, BasePopUp::AnimType::TopToCenter);
});
const TemplateRegistrar kAnim("UiFwAnimPopUp", [](Transform* parent) -> SceneObject& {
    return BuildPopup(parent, BasePopUp::AnimType::Anim);
});

// Counts the callbacks on the director itself. The fixture separately counts the pause and resume
// messages, so both routes can be compared.
struct Counter : Director {
    int pauses = 0, resumes = 0;
    void OnDirectorPause() override { ++pauses; }
    void OnDirectorResume() override { ++resumes; }
};

class Popups : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SceneObject& canvas = SceneObject::Create("Canvas");
        // Show needs an object with this tag as the popup's parent; without it nothing is opened.
        canvas.setTag("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        director = &SceneObject::Create("director").AddComponent<Counter>();
        // Stores the latest time for each sound name, so a repeated sound overwrites its earlier
        // entry.
        UiServices::soundRequested().AddListener([this](const std::string& s) { sounds[s] = Time::time(); });
        Messenger::AddListener(Director::EVENT_PAUSE, [this] { ++pauses; });
        Messenger::AddListener(Director::EVENT_RESUME, [this] {
            ++resumes;
            resumedAt = Time::time();
        });
    }
    Ref<Counter> director;
    std::map<std::string, float> sounds;
    int pauses = 0, resumes = 0;
    // Stays -1 until the first resume message, which cannot be mistaken for a real game time.
    float resumedAt = -1;
};

TEST_F(Popups, ScalePopupOpensAndClosesOnItsTimeline) {
    float t0 = Time::time();
    Ref<Recorder> p = BasePopUp::Show<Recorder>("UiFwScalePopUp");
    ASSERT_TRUE(p);
    Engine::StepFrames(1, kDt);
    EXPECT_EQ(pauses, 1);
    // The container is already shrunk to nothing in the first frame, so it does not flash at full
    // size before the opening animation.
    EXPECT_EQ(p->container->localScale(), (Vec3{0, 0, 0}));
    Engine::StepSeconds(2.f, kDt);
    // Expected order from t0: start at 0.8 s, opening sound at 0.85 s, fully shown at 1.65 s. The
    // tolerance grows along the way because each further wait can be rounded up to a frame.
    EXPECT_NEAR(p->at["start"] - t0, 0.8f, 4 * kDt);
    EXPECT_NEAR(sounds["UI/pop_up_open"] - t0, 0.85f, 5 * kDt);
    EXPECT_NEAR(p->at["show"] - t0, 1.65f, 6 * kDt);
    EXPECT_NEAR(p->container->localScale().x, 1.f, 1e-4f);
    EXPECT_NEAR(p->mask->color().a, 0.5f, 1e-4f);

    float c0 = Time::time();
    p->Close();
    Engine::StepSeconds(0.2f, kDt);
    // Closing does not resume the game at once; that comes near 1.45 s, after the closing
    // animation.
    EXPECT_EQ(resumes, 0);
    Engine::StepSeconds(2.f, kDt);
    EXPECT_NEAR(sounds["UI/pop_up_close"] - c0, 0.5f, 3 * kDt);
    EXPECT_NEAR(resumedAt - c0, 1.45f, 6 * kDt);
    EXPECT_EQ(resumes, 1);
    // The popup object has been destroyed by now, so the Ref is empty and must not be
    // dereferenced.
    EXPECT_FALSE(p);
    EXPECT_EQ(director->pauses, 1);
    EXPECT_EQ(director->resumes, 1);
    EXPECT_TRUE(BlockLayer::blocks.empty());
}

TEST_F(Popups, TopToCenterWaitsLessAndSlidesInFromAbove) {
    float t0 = Time::time();
    Ref<Recorder> p = BasePopUp::Show<Recorder>("UiFwTopPopUp");
    Engine::StepFrames(1, kDt);
    // The slide begins at the height kTopY in the first frame and ends at 0.
    EXPECT_FLOAT_EQ(p->container->anchoredPosition().y, BasePopUp::kTopY);
    Engine::StepSeconds(2.f, kDt);
    // This type starts after 0.5 s, where the scale type needs 0.8 s.
    EXPECT_NEAR(p->at["start"] - t0, 0.5f, 4 * kDt);
    EXPECT_NEAR(p->container->anchoredPosition().y, 0.f, 1e-3f);
    p->Close();
    // Long enough for the container to be back at the top, yet short enough that the popup still
    // exists to be read.
    Engine::StepSeconds(1.2f, kDt);
    EXPECT_NEAR(p->container->anchoredPosition().y, BasePopUp::kTopY, 1e-3f);
}

TEST_F(Popups, AnimPopupStaysStillOpeningAndShrinksIntoItsScaleCenter) {
    SceneObject& centre = SceneObject::Create("centre");
    // A position away from the origin, so that moving towards it while closing can be told from
    // staying in place.
    centre.transform().setPosition({3, -2, 0});
    Ref<Recorder> p = BasePopUp::Show<Recorder>("UiFwAnimPopUp", &centre);
    Engine::StepSeconds(1.5f, kDt);
    // Opening leaves the container at full scale; only closing shrinks it.
    EXPECT_EQ(p->container->localScale(), (Vec3{1, 1, 1}));
    p->Close();
    // As with the sliding popup, the check falls after the animation but before the popup is
    // destroyed.
    Engine::StepSeconds(1.15f, kDt);
    EXPECT_NEAR(p->container->localScale().x, 0.f, 1e-3f);
    EXPECT_NEAR(p->container->position().x, 3.f, 1e-3f);
    EXPECT_NEAR(p->container->position().y, -2.f, 1e-3f);
}

// Closing twice (a double tap) or before the popup ever opened keeps pause and resume
// balanced and shows one block layer.
TEST_F(Popups, CloseTwiceOrBeforeOpeningKeepsPausesBalanced) {
    Ref<Recorder> a = BasePopUp::Show<Recorder>("UiFwScalePopUp");
    Engine::StepSeconds(2.f, kDt);
    a->Close();
    // The second call must neither add a block layer nor send another resume.
    a->Close();
    EXPECT_EQ(BlockLayer::blocks.size(), 1u);
    Engine::StepSeconds(2.f, kDt);
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);

    Ref<Recorder> b = BasePopUp::Show<Recorder>("UiFwScalePopUp");
    b->Close();  // before its first frame
    Engine::StepSeconds(3.f, kDt);
    EXPECT_FALSE(b);
    // Totals are unchanged from the first popup: one closed before its first frame sends neither
    // pause nor resume, and so stays balanced.
    EXPECT_EQ(pauses, 1);
    EXPECT_EQ(resumes, 1);
    // The director's nesting count is back at zero, so the game is not left paused.
    EXPECT_EQ(director->pauseCount(), 0);
}

TEST_F(Popups, ClosingRemovesItsOwnBlockLayerNotTheNewest) {
    Ref<Recorder> p = BasePopUp::Show<Recorder>("UiFwScalePopUp");
    Engine::StepSeconds(2.f, kDt);
    p->Close();
    // One frame lets the close begin, so the only layer in the list is the popup's own.
    Engine::StepFrames(1, kDt);
    ASSERT_EQ(BlockLayer::blocks.size(), 1u);
    Ref<BlockLayer> popupLayer = BlockLayer::blocks.back();
    // The new layer is now last in the list. A popup that removed the last entry on closing would
    // take this one and leave its own behind.
    Ref<BlockLayer> stepLayer = BlockLayer::Show("BlockLayer2");  // a level step starts meanwhile
    Engine::StepSeconds(2.f, kDt);
    ASSERT_EQ(BlockLayer::blocks.size(), 1u);
    EXPECT_EQ(BlockLayer::blocks.back().get(), stepLayer.get());
    EXPECT_FALSE(popupLayer);
}

TEST_F(Popups, WithoutACanvasShowLogsAndReturnsNothing) {
    // Destroyed at once rather than at the end of the frame, so the lookup by tag already fails in
    // the Show call below.
    DestroyImmediate(SceneObject::FindWithTag("Canvas"));
    LogCapture log;
    log.Quiet();
    EXPECT_EQ(BasePopUp::Show<Recorder>("UiFwScalePopUp"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Canvas"));
    EXPECT_EQ(BasePopUp::Show<Recorder>("NoSuchPopUp"), nullptr);
}

TEST_F(Popups, WaitsForItsViewThenPreloadsItsPictures) {
    auto src = FakePictureSource::Install();
    BaseView& view = SceneObject::Create("view").AddComponent<BaseView>();
    Ref<Recorder> p = BasePopUp::Show<Recorder>("UiFwScalePopUp");
    // Can be set after Show returns because the opening sequence first runs with the next frame.
    p->checkViewLoaded = &view;
    PreloadAsset a;
    a.path = "pic";
    p->preLoadTextures = {a};
    // The fake source takes ten frames for this picture, 0.1 s at kDt.
    src->frames["pic"] = 10;
    Engine::StepSeconds(2.f, kDt);
    // Two seconds is well past the usual 0.8 s start, so only the unloaded view can be holding the
    // popup back.
    EXPECT_FALSE(p->at.count("start"));
    EXPECT_TRUE(src->calls.empty());  // pre-load waits for the view
    float viewAt = Time::time();
    // The view has no pictures, so it counts as loaded within this call.
    view.StartPreLoad();
    Engine::StepSeconds(1.f, kDt);
    ASSERT_TRUE(p->at.count("start"));
    // Ten frames of loading plus 0.1 s of settling gives 0.2 s. The usual opening wait is not
    // added again after the view is ready.
    EXPECT_NEAR(p->at["start"] - viewAt, 10 * kDt + 0.1f, 4 * kDt);
}

}  // namespace

namespace {

// Reads real files: a packaged picture may be used elsewhere and must survive the popup, while one
// read from the asset folder belongs to the popup and goes with it.
TEST_F(Popups, FreeingKeepsSharedPackagedPicturesAndDestroysItsOwn) {
    PictureFiles files;
    files.Packaged("UI/panel.png");
    files.Streaming("comm/own.png");
    Ref<Recorder> p = BasePopUp::Show<Recorder>("UiFwScalePopUp");
    PreloadAsset packaged;
    packaged.path = "UI/panel";
    packaged.folder = PreloadAsset::AssetPath::Resources;
    PreloadAsset own;
    own.path = "comm/own.png";
    p->preLoadTextures = {packaged, own};
    Engine::StepSeconds(1.5f, kDt);
    // These pointers outlive the popup's table, so the pictures can still be asked after it is
    // gone. Indexing inserts an empty entry when the path is absent, hence the assertion that
    // follows.
    SpritePtr shared = p->loadedSprite["UI/panel"];
    SpritePtr mine = p->loadedSprite["comm/own.png"];
    ASSERT_TRUE(shared && mine);
    DestroyImmediate(&p->gameObject());
    EXPECT_TRUE(shared->alive());
    EXPECT_FALSE(mine->alive());
    // The texture goes with the sprite; freeing only the sprite would leak the pixels.
    EXPECT_FALSE(mine->texture());
}

}  // namespace
