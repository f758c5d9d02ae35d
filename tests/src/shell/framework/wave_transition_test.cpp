// The wave transition: a capture on the wave sprite, then the ripple and the fade,
// also with both callbacks empty; the callbacks run in order between the frames.
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sprite_renderer.h"
#include "framework_fixture.h"

using namespace engine;
using framework_test::FrameworkTest;

// Runs the view's captrue coroutine twice on the same wave object, first without callbacks and
// then with them. A few frames in, the wave must be active and carry the captured picture; after
// the long wait the ripple strength, alpha and scale must be at their end values.
TEST_F(FrameworkTest, WaveTransitionCapturesRipplesAndFades) {
    // The capture is expected to be as wide as the canvas, 768.
    dynamic_cast<RectTransform*>(&canvas->transform())->setSizeDelta(Vec2{768, 1136});
    SceneObject& camObj = SceneObject::Create("CaptureCamera");
    Camera& cam = camObj.AddComponent<Camera>();
    SceneObject& wave = SceneObject::Create("Wave");
    auto& sr = wave.AddComponent<SpriteRenderer>();
    wave.SetActive(false);
    view->wave = &wave;
    view->captruCamers = &cam;

    for (bool withCallbacks : {false, true}) {
        // Calling an empty std::function throws, so the first pass proves that the coroutine tests
        // both before use.
        std::vector<std::string> calls;
        std::function<void()> a, b;
        if (withCallbacks) {
            a = [&calls] { calls.push_back("behind the picture"); };
            b = [&calls] { calls.push_back("after"); };
        }
        view->StartCoroutine(view->captrue(a, b));
        Frames(3);
        EXPECT_TRUE(wave.activeSelf());
        // Stops here on a null sprite, which the next line would dereference.
        ASSERT_NE(sr.sprite, nullptr);
        EXPECT_EQ(sr.sprite->texture()->width(), 768);
        Frames(150);
        EXPECT_NEAR(sr.material()->GetFloat("_Strength"), 2.2f, 1e-3f);
        EXPECT_NEAR(sr.color.a, 0.f, 1e-3f);
        EXPECT_NEAR(wave.transform().localScale().x, 1.2f, 1e-3f);
        if (withCallbacks) {
            EXPECT_EQ(calls, (std::vector<std::string>{"behind the picture", "after"}));
        }
    }
}
