// The scene-transition overlay: the one road from one scene to another.
//
//   Loading::Create("MapPage", 0.f);
//
// An overlay made from the template "Loading" covers the screen and blocks input, plays
// its transition (or, at launch, the studio animation), empties the messenger, passes
// through the intermediate scene "LoadingPage", unloads what nothing uses, and loads
// the target. It stays until the new page has pre-loaded and calls Remove(); then it
// fades out and destroys itself. At most one overlay exists at a time.
//
// Timeline of Create(scene, d): d s, two frames, 1.5 s, OnLoadStart, "LoadingPage",
// two frames, unload, 3 s (+ nextDelay), OnLoading, target, one frame, OnLoadEnd.
#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/events.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

namespace engine {
class AsyncOperation;
class Canvas;
class SceneObject;
class UIImage;
}  // namespace engine

class Loading : public engine::Component {
public:
    static constexpr const char* kTemplate = "Loading";
    static constexpr const char* kLoadingPage = "LoadingPage";
    static constexpr float kTransitionSeconds = 1.5f;
    static constexpr float kSettleSeconds = 3.f;

    // The overlay now alive, or empty.
    static engine::Ref<Loading> current;
    // The scene that was active when the last transition left it.
    static std::string prevSceneName;

    // Set in the template.
    engine::Ref<engine::Canvas> canvas;               // the overlay's own canvas
    engine::Ref<engine::UIImage> block;               // full-screen image of the removal fade
    engine::Ref<engine::SceneObject> content;         // destroyed halfway through the removal
    engine::Ref<engine::SceneObject> transitionAnim;  // an ordinary transition
    engine::Ref<engine::SceneObject> studioAnim;      // the launch animation
    float tweenTime = 0.1f;                           // each of the two fades at removal
    // Set by Create or the caller (in the frame the overlay is made).
    float delay = 0;
    float nextDelay = 0;  // extra wait in the intermediate scene, when above 0
    std::string nextScene;  // empty: load nothing
    bool isLaunchLoading = false;

    engine::Event<Loading&> OnLoadStart;  // the animation has played; the scene change begins
    engine::Event<Loading&> OnLoading;    // the intermediate scene has settled; the target load starts
    engine::Event<Loading&> OnLoadEnd;    // the target is loaded and the overlay moved into it
    engine::Event<Loading&> OnRemoved;    // faded out; `current` is cleared, destruction follows

    // The running overlay, unchanged, when there is one (the request is dropped); else
    // a new one for `nextScene`. Null (and a log line) when the template is missing.
    static Loading* Create(const std::string& nextScene, float delay);
    // Fades the overlay out and destroys it. Only the first call counts.
    void Remove();

    // The overlay's full-screen fade, 0 (clear) to 1 (opaque).
    float blockAlpha() const { return blockAlpha_; }
    bool removing() const { return removing_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine StartSequence();
    engine::Routine LoadNextScene();
    engine::Routine RemoveAnim();
    void SetBlockAlpha(float a);
    // Follows the main camera of the scene now active.
    void AttachCanvas();
    // Puts a transparent full-screen input blocker into the active scene's canvas.
    void AddCanvasBlock();
    void RemoveCanvasBlock();

    float blockAlpha_ = 0;
    bool removing_ = false;
    engine::Ref<engine::UIImage> m_canvasBlock;
};
