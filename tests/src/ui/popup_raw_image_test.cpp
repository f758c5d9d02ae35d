// The popup's raw-image loader when its target goes away during the read.
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "picture_files.h"
#include "src/ui/base_popup.h"
#include "test_support.h"

using namespace engine;

namespace {

// Exposes the popup's loader so it can run on a bare object, without mask, container or opening
// sequence.
struct Loader : BasePopUp {
    using BasePopUp::LoadSpriteAndReplace;
    void Start() override {}  // not opened: only its loaders are used
};

using PopupPictures = testing_support::EngineTest;

TEST_F(PopupPictures, RawImageTargetGoneDuringTheReadIsSkippedAndAShownOneIsReplaced) {
    PictureFiles files;
    files.Streaming("a.png", 6, 6);
    files.Streaming("b.png", 4, 4);
    Loader& p = SceneObject::Create("p").AddComponent<Loader>();
    // Adds the RectTransform before the RawImage and returns a plain pointer, valid until the
    // object is destroyed.
    auto make = [] {
        SceneObject& o = SceneObject::Create("raw");
        o.AddComponent<RectTransform>();
        return &o.AddComponent<RawImage>();
    };
    RawImage* gone = make();
    TexturePtr got;
    // The Ref lets the coroutine see that its target has gone; a plain pointer would dangle after
    // the destruction below.
    p.StartCoroutine(p.LoadSpriteAndReplace("a.png", Ref<RawImage>(gone), [&](TexturePtr t) { got = t; }));
    DestroyImmediate(&gone->gameObject());
    Engine::StepFrames(5);
    // The read itself completes and its texture reaches the callback even though no image is left
    // to show it.
    ASSERT_TRUE(got);

    RawImage* shown = make();
    p.StartCoroutine(p.LoadSpriteAndReplace("a.png", Ref<RawImage>(shown), nullptr));
    Engine::StepFrames(5);
    // Held so that the first texture can be checked after the second load replaces it.
    auto first = shown->texture();
    ASSERT_TRUE(first);
    p.StartCoroutine(p.LoadSpriteAndReplace("b.png", Ref<RawImage>(shown), nullptr));
    Engine::StepFrames(5);
    EXPECT_FALSE(first->alive());  // made at run time: replaced and destroyed
    // Width 4 belongs to b.png, while a.png is 6 wide, so this proves which picture is shown.
    EXPECT_EQ(shown->texture()->width(), 4);
}

}  // namespace
