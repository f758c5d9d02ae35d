/*
 * Takes a page from creation to the return to the map, and gives its scenes praise voices, a
 * finger hint and small particle bursts. Awake looks up the page's helpers by object name, Start
 * begins the pre-load, and its completion runs the subclass's Init before the overlay goes. The
 * voice methods share one audio channel, the last picked index and a counter that decides which
 * calls are heard. Lookups may come back empty, so references are checked before use.
 */
#include "src/shell/framework/game_page_manager.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/core.h"
#include "engine/io/resources.h"
#include "engine/particles/particle_system.h"
#include "src/core/audio_manager.h"
#include "src/core/log_manager.h"
#include "src/core/unlock_manager.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/ui/block_layer.h"
#include "src/ui/loading.h"

engine::Ref<GamePageManager> GamePageManager::gamePageInstance;

namespace {
// The comma expression yields true, so initialising this constant registers the hook; an engine
// reset then drops the reference to the earlier page.
const bool kReset = (engine::Engine::OnReset([] { GamePageManager::gamePageInstance = {}; }), true);

template <class T>
T* FindOn(const std::string& name) {
    engine::SceneObject* o = engine::SceneObject::Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

GamePageManager::GamePageManager() : sounds{"Vo/makeanother", "Vo/surprise", "Vo/itisamazing"} {}

// Leaves out the audio channel, the last voice index and the view and UI references: a copy starts
// with defaults, finds its own helpers in Awake and makes its own channel on first use.
GamePageManager::GamePageManager(const GamePageManager& o)
    : BasePageManager(o),
      levelfinishParticle(o.levelfinishParticle),
      quanpingParticle(o.quanpingParticle),
      quanpingsmallParticle(o.quanpingsmallParticle),
      fingerTip(o.fingerTip),
      sounds(o.sounds),
      randCount(o.randCount),
      m_randCount(o.m_randCount) {}

void GamePageManager::Awake() {
    gamePageInstance = this;
    levelfinishParticle = FindOn<engine::ParticleSystem>("leveldone");
    quanpingParticle = FindOn<engine::ParticleSystem>("tooldone_fullscreen");
    quanpingsmallParticle = FindOn<engine::ParticleSystem>("tool_small");
    baseGameViewController = FindOn<BaseGameViewController>("GameView");
    baseGameUIController = FindOn<BaseGameUIController>("Canvas");
    currentLevelIndex = GetLevelIndex();
}

void GamePageManager::Start() {
    StartPreLoad();
    if (BaseGameUIController* ui = baseGameUIController.get()) LogManager::Instance().CreatHideBar(ui->gameObject());
}

void GamePageManager::PreLoadComplete() {
    BasePageManager::PreLoadComplete();
    // Init runs before RemoveLoading, so subclasses can rely on their setup being done when
    // OnLoadingRemoved is called, even if no overlay exists.
    Init();
    RemoveLoading();
}

void GamePageManager::RemoveLoading() {
    Loading* overlay = Loading::current.get();
    if (!overlay) {
        OnLoadingRemoved();
        return;
    }
    // Listen before removing, so the notice arrives even if Remove reports at once.
    overlay->OnRemoved.AddListener(this, &GamePageManager::OnOverlayRemoved);
    overlay->Remove();
}

void GamePageManager::OnOverlayRemoved(Loading&) { OnLoadingRemoved(); }

engine::AudioSource& GamePageManager::Channel() {
    if (engine::AudioSource* s = m_soundAudio.get()) return *s;
    engine::AudioSource& s = gameObject().AddComponent<engine::AudioSource>();
    s.playOnAwake = false;
    s.loop = false;
    m_soundAudio = &s;
    return s;
}

// Callers pass the last index, so with two or more voices the loop draws at least once and repeats
// until the voice changes: if 1 was played last, a draw of 1 is rejected and 2 is kept. An index
// left over from a longer list is redrawn too, as it equals m_soundIndex.
void GamePageManager::PlayPraise(int index) {
    if (sounds.size() < 2) {
        // A single voice cannot differ from itself: play it rather than loop for ever.
        if (sounds.empty()) return;
        index = 0;
    } else {
        while (index == m_soundIndex) index = engine::Random::Range(0, static_cast<int>(sounds.size()));
    }
    m_soundIndex = index;
    if (auto clip = engine::Resources::Load<engine::AudioClip>(sounds[index])) Channel().PlayOneShot(clip, 1.f);
}

// With both counters at 3, the first call wraps 4 to 0 and plays; the next two stop at 1 and 2,
// and the fourth wraps again. The >= also copes with a counter that other methods pushed past
// randCount.
void GamePageManager::PlayRandomSound() {
    m_randCount += 1;
    if (m_randCount >= randCount) m_randCount = 0;
    if (m_randCount != 0) return;
    PlayPraise(m_soundIndex);
}

void GamePageManager::PlayRandomSoundImmediately() {
    m_randCount += 1;
    PlayPraise(m_soundIndex);
}

void GamePageManager::PlayAudio(const std::string& path, bool addRandomCount) {
    if (addRandomCount) m_randCount += 1;
    if (auto clip = engine::Resources::Load<engine::AudioClip>(path)) Channel().PlayOneShot(clip, 1.f);
}

void GamePageManager::StopSound() {
    if (engine::AudioSource* s = m_soundAudio.get()) s->Stop();
}

void GamePageManager::SetSounds(std::vector<std::string> snd) { sounds = std::move(snd); }

void GamePageManager::ShowFingerTip() {
    if (engine::SceneObject* f = fingerTip.get()) f->SetActive(true);
}

void GamePageManager::ShowFingerTip(engine::Vec3 worldPosition) {
    if (engine::SceneObject* f = fingerTip.get()) {
        f->SetActive(true);
        f->transform().setPosition(worldPosition);
    }
}

void GamePageManager::HideFingerTip() {
    if (engine::SceneObject* f = fingerTip.get()) f->SetActive(false);
}

void GamePageManager::PlayQuanpingsmallParticleAt(engine::SceneObject& t, bool newParticle) {
    PlayQuanpingsmallParticleAt(t.transform().position(), newParticle);
}

void GamePageManager::PlayQuanpingsmallParticleAt(engine::Vec3 worldPosition, bool newParticle) {
    engine::ParticleSystem* ps = quanpingsmallParticle.get();
    if (!ps) {
        engine::Log::Warning("GamePageManager: no \"tool_small\" particle on this page");
        return;
    }
    if (!newParticle) {
        ps->transform().setPosition(worldPosition);
        ps->Play();
        return;
    }
    engine::SceneObject& copy = engine::Instantiate(ps->gameObject(), nullptr);
    copy.transform().setPosition(worldPosition);
    engine::ParticleSystem* cps = copy.GetComponent<engine::ParticleSystem>();
    if (cps) cps->Play();
    engine::Ref<engine::SceneObject> target(&copy);
    // The copy lives for the system's main duration, or goes after a zero delay if it has no
    // particle system; the reference covers a copy destroyed earlier.
    StartCoroutine(DelayCallBack(cps ? cps->main.duration : 0.f, [target] {
        if (engine::SceneObject* o = target.get()) engine::Destroy(o);
    }));
}

void GamePageManager::SetLevelComplete() { StartCoroutine(LevelCompleteRoutine()); }

engine::Routine GamePageManager::LevelCompleteRoutine() {
    UnlockManager& progress = UnlockManager::instance();
    // Progress only rises: finishing level 4 stores 5, while replaying level 2 with 5 stored
    // changes nothing.
    if (progress.GetUnlockRoleIndex() < currentLevelIndex + 1) progress.SetUnlockRoleIndex(currentLevelIndex + 1);
    progress.SaveLvCompleteCount();
    AudioManager::Instance().PlaySoundEffect("UI/all_done", 1.f, 0.f);
    if (engine::ParticleSystem* ps = levelfinishParticle.get()) ps->Play();
    BlockLayer::Show("BlockLayer2");
    co_await engine::WaitSeconds(2.f);
    BlockLayer::Remove(0.f);
    Loading::Create("MapPage", 0.5f);
}

// Both arguments are taken by value because the coroutine still needs them after the wait, when
// the caller's temporaries are gone.
engine::Routine GamePageManager::DelayCallBack(float delay, std::function<void()> callBack) {
    co_await engine::WaitSeconds(delay);
    if (callBack) callBack();
}
