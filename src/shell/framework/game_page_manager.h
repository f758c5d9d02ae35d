// Base of every scene's page manager (home, map, story and level pages). On top of
// the page base's pre-load it runs the page's life cycle:
//
//   Awake (creation: gamePageInstance, particles, view and UI found by name)
//   -> Start (pre-load) -> 0.1 s -> music -> Init -> overlay fades out -> OnLoadingRemoved
//
// It also plays the praise voices on its own channel, spaced out by a counter, the
// shared particles and finger hint, and the level-complete sequence that saves the
// progress and returns to the map.
#pragma once
#include "engine/audio/audio_source.h"
#include "engine/particles/particle_system.h"
#include "engine/core/scene_object.h"
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "src/shell/framework/base_game_ui_controller.h"
#include "src/shell/framework/base_game_view_controller.h"
#include "src/ui/base_page_manager.h"

class Loading;

class GamePageManager : public BasePageManager {
public:
    GamePageManager();
    GamePageManager(const GamePageManager& o);

    engine::Ref<engine::ParticleSystem> levelfinishParticle;     // "leveldone"
    engine::Ref<engine::ParticleSystem> quanpingParticle;        // "tooldone_fullscreen"
    engine::Ref<engine::ParticleSystem> quanpingsmallParticle;   // "tool_small"
    engine::Ref<engine::SceneObject> fingerTip;                  // set in the scene
    // The page that most recently ran the base creation step (kept after it is gone).
    static engine::Ref<GamePageManager> gamePageInstance;
    engine::Ref<BaseGameViewController> baseGameViewController;  // on "GameView"
    engine::Ref<BaseGameUIController> baseGameUIController;      // on "Canvas"
    int currentLevelIndex = 0;
    engine::Ref<engine::AudioSource> m_soundAudio;
    std::vector<std::string> sounds;
    int m_soundIndex = -1;
    int randCount = 3;
    int m_randCount = 3;

    // Hands over from the loading overlay to OnLoadingRemoved (at once without one).
    void RemoveLoading();
    // A praise voice on every randCount-th call (the first call plays).
    void PlayRandomSound();
    // A praise voice now; the counter still advances.
    void PlayRandomSoundImmediately();
    void PlayAudio(const std::string& path, bool addRandomCount);
    void StopSound();
    // Needs at least two paths (the pick repeats until it differs from the last one).
    void SetSounds(std::vector<std::string> snd);
    void ResetSoundRandCount() { m_randCount = randCount; }
    void ShowFingerTip();
    void ShowFingerTip(engine::Vec3 worldPosition);
    void HideFingerTip();
    void PlayQuanpingsmallParticleAt(engine::SceneObject& t, bool newParticle);
    void PlayQuanpingsmallParticleAt(engine::Vec3 worldPosition, bool newParticle);
    virtual void SetLevelComplete();
    virtual int GetLevelIndex() { return -1; }

protected:
    // Creation step; subclasses that keep the base behaviour call it first.
    void Awake() override;
    void Start() override;
    void PreLoadComplete() override;
    void displayPreLoadTextures() override { BasePageManager::displayPreLoadTextures(); }
    virtual void Init() = 0;
    virtual void OnLoadingRemoved() {}

private:
    void OnOverlayRemoved(Loading& overlay);
    void PlayPraise(int index);
    engine::AudioSource& Channel();
    engine::Routine LevelCompleteRoutine();
    engine::Routine DelayCallBack(float delay, std::function<void()> callBack);
};
