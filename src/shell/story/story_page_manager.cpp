/*
 * Tells the story through a summary object and then loads "MapPage". OnLoadingRemoved starts the
 * summary, and both of its end events lead to Skip; the page's own button reaches the same Skip
 * after a delay. A page without a summary goes straight to the map.
 */
#include "src/shell/story/story_page_manager.h"

#include "engine/core/engine.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween.h"
#include "src/shell/story/audio_helper.h"
#include "src/ui/loading.h"
#include "src/ui/picture_replace.h"

engine::Ref<StoryPageManager> StoryPageManager::Instance;

namespace {
const bool kReset = (engine::Engine::OnReset([] { StoryPageManager::Instance = {}; }), true);
}

void StoryPageManager::Awake() { Instance = this; }

void StoryPageManager::Init() {
    if (btnSkip) btnSkip->transform().setLocalScale({0, 0, 0});
}

void StoryPageManager::OnLoadingRemoved() {
    if (uiController) StartCoroutine(uiController->ShowUI(3));
    StartPrevSmDisplay();
}

void StoryPageManager::StartPrevSmDisplay() {
    SummaryDisplayUI* summary = prevSmDisplay.get();
    if (!summary) {
        engine::Log::Error("Story page: no summary set; going to the map");
        Skip();
        return;
    }
    // Both listeners are in place before Show, and the object is active before its coroutine is
    // started.
    summary->OnFinished.AddListener(this, &StoryPageManager::OnStoryEnd);
    summary->OnSkiped.AddListener(this, &StoryPageManager::OnStoryEnd);
    summary->gameObject().SetActive(true);
    summary->Show();
}

void StoryPageManager::Skip() {
    // This also drops a DelaySkip still waiting when the summary ends first, which would otherwise
    // load the map a second time.
    StopAllCoroutines();
    engine::Destroy(AudioHelper::Instance().gameObject());
    Loading::Create("MapPage", 0);
}

void StoryPageManager::OnClickSkip() {
    // Further clicks are shut out, so one DelaySkip runs.
    if (btnSkip) btnSkip->setRaycastTarget(false);
    StartCoroutine(DelaySkip(0.6f));
}

engine::Routine StoryPageManager::DelaySkip(float delay) {
    co_await engine::WaitSeconds(delay);
    Skip();
}

void StoryPageManager::ShowSkip() {
    engine::UIImage* b = btnSkip.get();
    if (!b) return;
    b->gameObject().SetActive(true);
    engine::Tweens::Kill(b->transform());
    // The button takes clicks only once it has fully grown. The callback holds a Ref because the
    // button may be gone by then.
    b->setRaycastTarget(false);
    b->transform().setLocalScale({0, 0, 0});
    engine::Ref<engine::UIImage> ref(b);
    engine::Tweens::Scale(b->transform(), 1.f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete([ref] {
        if (ref) ref->setRaycastTarget(true);
    });
}

void StoryPageManager::HideSkipAndText() {
    engine::UIImage* b = btnSkip.get();
    if (!b) return;
    // A grow tween still running would scale the button up again.
    engine::Tweens::Kill(b->transform());
    b->transform().setLocalScale({0, 0, 0});
    b->gameObject().SetActive(false);
}

engine::Routine StoryPageManager::LoadSpriteAndReplace(std::string url, engine::Ref<engine::RawImage> sr,
                                                       std::function<void(TexturePtr)> callBack) {
    // The reader fills this shared holder while the coroutine is suspended. The image may be
    // destroyed meanwhile, so sr is checked after the wait; callBack runs either way.
    auto tex = std::make_shared<TexturePtr>();
    co_await PictureReplace::ReadTexture(url, tex);
    if (engine::RawImage* raw = sr.get()) {
        PictureReplace::ReleaseTexture(std::dynamic_pointer_cast<engine::Texture2D>(raw->texture()));
        if (*tex) raw->setTexture(*tex);
    }
    if (callBack) callBack(*tex);
}
