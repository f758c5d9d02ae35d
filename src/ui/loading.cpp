/*
 * Drives a scene change as a chain of coroutines on an overlay object that outlives scene loads.
 * Create fills in the target after instantiating the template, Start runs StartSequence, and that
 * hands over to LoadNextScene when a target is named. Nothing in this chain ends the overlay:
 * Remove has to be called, and RemoveAnim then fades and destroys it. The static `current` marks
 * the running overlay and keeps Create from making a second one.
 */
#include "src/ui/loading.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/templates.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "src/core/messenger.h"
#include "src/ui/popup_layer.h"
#include "src/ui/ui_services.h"

engine::Ref<Loading> Loading::current;
std::string Loading::prevSceneName;

namespace {
// The comma expression registers the hook during static initialisation and still yields a value
// for the constant. Both statics would otherwise carry their contents across an engine reset.
const bool kReset = (engine::Engine::OnReset([] {
                         Loading::current.reset();
                         Loading::prevSceneName.clear();
                     }),
                     true);
}  // namespace

Loading* Loading::Create(const std::string& nextScene, float delay) {
    if (Loading* running = current.get()) return running;
    engine::TemplatePtr t = engine::Templates::Find(kTemplate);
    if (!t) {
        engine::Log::Error(std::string("Loading: template \"") + kTemplate + "\" not found; staying in this scene");
        return nullptr;
    }
    engine::SceneObject& obj = engine::Instantiate(t);
    Loading* overlay = obj.GetComponent<Loading>();
    if (!overlay) {
        engine::Log::Error(std::string("Loading: template \"") + kTemplate + "\" has no Loading component");
        // An object without the component has no Remove to end it, so it must not stay behind.
        engine::Destroy(obj);
        return nullptr;
    }
    overlay->nextScene = nextScene;
    overlay->delay = delay;
    return overlay;
}

void Loading::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (engine::Camera* cam = engine::Camera::main()) {
        engine::Vec3 p = transform().position();
        p.z = cam->transform().position().z + cam->nearClipPlane - 100.f;
        transform().setPosition(p);
    }
    current = this;
    UiServices::SetWorldInputBlocked(true);
    if (auto* a = transitionAnim.get()) a->SetActive(false);
    if (auto* a = studioAnim.get()) a->SetActive(false);
}

void Loading::Start() { StartCoroutine(StartSequence()); }

void Loading::OnDestroy() {
    // Destroyed from outside (a reset, a test) before the removal finished.
    if (current.get() == this) {
        current.reset();
        UiServices::SetWorldInputBlocked(false);
    }
}

engine::Routine Loading::StartSequence() {
    AttachCanvas();
    if (auto* b = block.get()) b->setColor({0, 0, 0, 0});
    SetBlockAlpha(0);
    AddCanvasBlock();
    co_await engine::WaitSeconds(delay);
    // Also taken when the template has no transition animation. This branch does not wait, so
    // OnLoadStart follows directly after the delay.
    if (isLaunchLoading || !transitionAnim) {
        if (auto* a = studioAnim.get()) a->SetActive(true);
        UiServices::PlaySound("UI/loading", 1.f, 0.f);
    } else {
        if (auto* a = studioAnim.get()) a->SetActive(false);
        if (auto* a = transitionAnim.get()) a->SetActive(true);
        co_await engine::WaitEndOfFrame();
        co_await engine::WaitEndOfFrame();
        co_await engine::WaitSeconds(kTransitionSeconds);
    }
    // Raised even when nextScene is empty; no load follows then, and the overlay stays up until
    // Remove is called.
    OnLoadStart.Invoke(*this);
    if (!nextScene.empty()) StartCoroutine(LoadNextScene());
}

engine::Routine Loading::LoadNextScene() {
    // Has to be read before the intermediate scene is loaded and becomes the active one.
    prevSceneName = engine::SceneManager::GetActiveScene().name();
    Messenger::Cleanup();
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(kLoadingPage);
    while (!op->isDone()) co_await engine::NextFrame();
    AttachCanvas();
    co_await engine::WaitEndOfFrame();
    co_await engine::WaitEndOfFrame();
    engine::SceneManager::UnloadUnusedAssets();
    co_await engine::WaitSeconds(kSettleSeconds);
    if (nextDelay > 0) co_await engine::WaitSeconds(nextDelay);
    OnLoading.Invoke(*this);
    op = engine::SceneManager::LoadSceneAsync(nextScene);
    while (!op->isDone()) co_await engine::NextFrame();
    AttachCanvas();
    // The blocker from StartSequence was put under the old scene's canvas, so the target scene
    // needs its own. m_canvasBlock now refers to this one, which RemoveCanvasBlock destroys.
    AddCanvasBlock();
    co_await engine::WaitEndOfFrame();
    op.reset();
    OnLoadEnd.Invoke(*this);
}

void Loading::Remove() {
    if (removing_) return;  // a second call would fade twice and raise OnRemoved twice
    removing_ = true;
    StartCoroutine(RemoveAnim());
}

engine::Routine Loading::RemoveAnim() {
    // First up to opaque, then down to clear. The content is destroyed between the two, while the
    // block hides its disappearance.
    for (float to : {1.f, 0.f}) {
        float from = blockAlpha_, t = 0;
        // The small tolerance saves an extra frame when the summed frame times fall just short of
        // tweenTime. With 0.1 s and frames of 0.04 s the progress is 0.4, 0.8, then 1 (capped). A
        // tweenTime of 0 skips the loop and the end value is set at once.
        while (t + 1e-4f < tweenTime) {
            co_await engine::NextFrame();
            t += engine::Time::deltaTime();
            SetBlockAlpha(from + (to - from) * std::min(1.f, t / tweenTime));
        }
        SetBlockAlpha(to);
        if (to == 1.f)
            if (auto* c = content.get()) engine::Destroy(*c);
    }
    // Cleared before the object is destroyed, so OnDestroy no longer recognises this overlay and
    // does nothing; input must therefore be unblocked here.
    current.reset();
    OnRemoved.Invoke(*this);
    engine::Destroy(gameObject());
    UiServices::SetWorldInputBlocked(false);
    RemoveCanvasBlock();
}

void Loading::SetBlockAlpha(float a) {
    blockAlpha_ = a;
    if (auto* b = block.get()) {
        engine::Color c = b->color();
        c.a = a;
        b->setColor(c);
    }
}

void Loading::AttachCanvas() {
    engine::Camera* cam = engine::Camera::main();
    if (auto* c = canvas.get()) {
        c->setWorldCamera(cam);
        // Over everything of the scene, popups and hint hands included, whatever
        // sorting layers the scene has added.
        c->setSortingLayerID(PopupLayer::TopLayerID());
    }
    if (!cam) return;
    // One unit beyond the near plane, so the camera does not clip it: camera z -10 and near plane
    // 0.3 give -8.7.
    transform().setPosition({0, 0, cam->transform().position().z + cam->nearClipPlane + 1.f});
}

void Loading::AddCanvasBlock() {
    engine::SceneObject* sceneCanvas = engine::SceneObject::FindWithTag("Canvas");
    if (!sceneCanvas) {
        engine::Log::Warning("Loading: no object tagged \"Canvas\" in scene \"" +
                             engine::SceneManager::GetActiveScene().name() + "\"; no input blocker put in");
        return;
    }
    engine::SceneObject& obj = engine::SceneObject::Create("___block", &sceneCanvas->transform());
    engine::RectTransform& rt = obj.AddComponent<engine::RectTransform>();
    rt.setSizeDelta({2048, 2048});
    rt.setLocalScale({1, 1, 1});
    rt.setLocalPosition({0, 0, 0});
    engine::UIImage& img = obj.AddComponent<engine::UIImage>();
    img.setColor({0, 0, 0, 0});
    m_canvasBlock = &img;
}

void Loading::RemoveCanvasBlock() {
    if (auto* b = m_canvasBlock.get()) engine::Destroy(b->gameObject());
    m_canvasBlock.reset();
}
