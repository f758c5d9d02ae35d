/*
 * Runs sounds on child objects of one persistent manager, and a background track on the manager's
 * own source. One-shots and music channels are both built by MakeChild; a one-shot is then left to
 * a timed Destroy, while a channel is entered in m_musicAudio by id and, if started by path, in
 * m_musicPathAudio too. sceneOfChannel_ and pausedPlayers_ tell the scene-load handler and the
 * FixedUpdate sweep which channels to end. Both end them through StopMusicByGUID, which keeps the
 * id, path and scene tables in step.
 */
#include "src/core/audio_manager.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/audio_listener.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/io/resources.h"
#include "engine/render/camera.h"

namespace {

engine::Ref<AudioManager> g_instance;
// The comma expression registers the hook during static initialisation and yields true as the
// value to store.
const bool kReset = (engine::Engine::OnReset([] { g_instance.reset(); }), true);

engine::Vec3 CameraPosition() {
    if (auto* cam = engine::Camera::main()) return cam->transform().position();
    return {};
}

AudioManager::Clip LoadClip(const std::string& path) { return engine::Resources::Load<engine::AudioClip>(path); }

}  // namespace

// ------------------------------------------------------------------ instance

AudioManager& AudioManager::Instance() {
    // Relies on Awake having run by the time AddComponent returns: Awake is what sets g_instance,
    // and the next line dereferences it.
    if (!g_instance) engine::SceneObject::Create().AddComponent<AudioManager>();
    return *g_instance;
}

AudioManager* AudioManager::m_instance() { return g_instance.get(); }

void AudioManager::Awake() {
    // A second manager removes its whole object and returns before it subscribes to scene loads,
    // so the first one stays in charge.
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    gameObject().setName("[AudioManager]");
    g_instance = this;
    // A source already placed on the object keeps its own settings; only one made here is set to
    // loop.
    if (auto* own = GetComponent<engine::AudioSource>()) {
        m_musicAS = own;
    } else {
        auto& src = gameObject().AddComponent<engine::AudioSource>();
        src.loop = true;
        src.playOnAwake = false;
        m_musicAS = &src;
    }
    engine::DontDestroyOnLoad(gameObject());
    engine::SceneManager::sceneLoaded().AddListener(this, &AudioManager::OnSceneLoaded);
}

void AudioManager::OnDestroy() {
    // A duplicate rejected in Awake never subscribed and must not clear the live manager's
    // pointer.
    if (g_instance.get() != this) return;
    engine::SceneManager::sceneLoaded().RemoveListener(this, &AudioManager::OnSceneLoaded);
    g_instance.reset();
}

float AudioManager::volume() const { return engine::AudioListener::volume(); }
void AudioManager::setVolume(float v) { engine::AudioListener::setVolume(v); }
float AudioManager::bgMusicVolume() const { return m_musicAS ? m_musicAS->volume() : 0.f; }
void AudioManager::setBgMusicVolume(float v) {
    if (m_musicAS) m_musicAS->setVolume(v);
}

// ------------------------------------------------------------------ one-shots

engine::AudioSource& AudioManager::MakeChild(const std::string& name, const Clip& clip, bool loop, float volume) {
    // Parenting to the manager is what lets Pause, Resume, StopAll and StopSoundEffect reach the
    // sound by walking the children. The position is the camera's at this moment and is not
    // updated later.
    engine::SceneObject& obj = engine::SceneObject::Create(name, &transform());
    obj.transform().setPosition(CameraPosition());
    auto& src = obj.AddComponent<engine::AudioSource>();
    src.playOnAwake = false;
    src.loop = loop;
    src.setVolume(volume);
    src.clip = clip;
    return src;
}

// The clip must not be null; both callers test it first.
AudioManager::Player AudioManager::StartOneShot(const Clip& clip, float volume, float delay) {
    engine::AudioSource& src = MakeChild(clip->name(), clip, false, volume);
    // A 2 s clip with a delay of 0.5 is destroyed after 2.5 s; with a delay of 0 or less it starts
    // at once and goes after 2 s.
    float lifetime = clip->length();
    if (delay <= 0) {
        src.Play();
    } else {
        src.PlayDelayed(delay);
        lifetime += delay;
    }
    engine::Destroy(src.gameObject(), lifetime);
    return &src;
}

AudioManager::Player AudioManager::PlaySoundEffect(const Clip& clip, float volume, float delay) {
    if (!clip || engine::AudioListener::volume() < 0.01f) return {};
    return StartOneShot(clip, volume, delay);
}

AudioManager::Player AudioManager::PlaySoundEffect(const std::string& resourcePath, float volume, float delay) {
    // Tested before loading, so a muted game neither loads the clip nor logs a missing one.
    if (engine::AudioListener::volume() < 0.01f) return {};
    Clip clip = LoadClip(resourcePath);
    if (!clip) {
        engine::Log::Warning("Sound not found: " + resourcePath);
        return {};
    }
    // The child object takes the clip's name, so this is what lets StopSoundEffect find the sound
    // by its path.
    clip->setName(resourcePath);
    return PlaySoundEffect(clip, volume, delay);
}

// The callback is taken by value so that the coroutine frame owns it across the wait.
engine::Routine AudioManager::CallBackAfter(float seconds, std::function<void()> callBack) {
    co_await engine::WaitSeconds(seconds);
    if (callBack) callBack();
}

float AudioManager::PlaySoundEffectWithCallBack(const Clip& clip, float volume, float delay,
                                                std::function<void()> callBack) {
    if (!clip) return 0.f;
    // Calls StartOneShot directly, because PlaySoundEffect would drop the sound at low listener
    // volume.
    StartOneShot(clip, volume, delay);
    // The wait runs on the manager, not on the child, so ending the sound early with
    // StopSoundEffect does not cancel the callback.
    StartCoroutine(CallBackAfter(clip->length() + (delay > 0 ? delay : 0.f), std::move(callBack)));
    return clip->length() + delay;
}

float AudioManager::PlaySoundEffectWithCallBack(const std::string& resourcePath, float volume, float delay,
                                                std::function<void()> callBack) {
    return PlaySoundEffectWithCallBack(LoadClip(resourcePath), volume, delay, std::move(callBack));
}

void AudioManager::StopSoundEffect(const std::string& resourcePath) {
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) {
        engine::SceneObject& child = t.GetChild(i)->gameObject();
        // Skipping children already marked for destruction lets a second call in a row reach the
        // next matching sound.
        if (!child.activeInHierarchy() || child.destroying()) continue;
        auto* src = child.GetComponent<engine::AudioSource>();
        // The loop test spares looping music channels, which are children too. The name test is a
        // substring match, so "hit" also ends "hit_big".
        if (!src || src->loop || child.name().find(resourcePath) == std::string::npos) continue;
        engine::Destroy(child);
        return;
    }
}

void AudioManager::RandomPlaySoundEffect(const std::string& resourcePath, float p, float delay) {
    const int r = engine::Random::Range(0, 100);
    // With p = 0.3, draws 0 to 29 play and 30 does not, as the comparison is strict; p = 0 does
    // not play.
    if (p > static_cast<float>(r) / 100.f) PlaySoundEffect(resourcePath, 1.f, delay);
}

// ------------------------------------------------------------------ music channels

std::string AudioManager::NewGuid() {
    unsigned short w[8];
    for (auto& x : w) x = static_cast<unsigned short>(engine::Random::Range(0, 65536));
    // Keeps the low 12 bits and sets the top digit to 4: 0xabcd becomes 0x4bcd.
    w[3] = static_cast<unsigned short>((w[3] & 0x0fff) | 0x4000);  // version 4
    // Forces the top two bits to 10, so the first digit of this group is 8, 9, a or b: 0xffff
    // becomes 0xbfff.
    w[4] = static_cast<unsigned short>((w[4] & 0x3fff) | 0x8000);  // variant 10
    // The text is 32 digits and 4 hyphens, 36 characters plus the terminator.
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04x%04x-%04x-%04x-%04x-%04x%04x%04x", w[0], w[1], w[2], w[3], w[4], w[5], w[6],
                  w[7]);
    return buf;
}

void AudioManager::KeepWithScene(const std::string& id, bool dontDestroy) {
    // Having no entry means the channel outlives scene loads. A reused channel passes through here
    // again, so the latest call decides.
    if (dontDestroy) sceneOfChannel_.erase(id);
    else sceneOfChannel_[id] = &engine::SceneManager::GetActiveScene();
}

// A channel is a child of the persistent manager, so the load itself leaves it alone:
// those of the scenes before this one stop here. A channel started while the new scene
// was built belongs to it and goes on. (Every load stops all channels of other scenes,
// so a scene's address reused later can never match a live channel's.)
void AudioManager::OnSceneLoaded(engine::Scene& scene) {
    // Ids are copied out first, because StopMusicByGUID erases from the map this loop walks.
    std::vector<std::string> leaving;
    for (auto& [id, scn] : sceneOfChannel_)
        if (scn != &scene) leaving.push_back(id);
    for (const std::string& id : leaving) StopMusicByGUID(id);
}

std::string AudioManager::PlayMusic(const Clip& clip, float volume, bool isLoop, bool dontDestroy) {
    if (!clip) return {};
    std::string id = NewGuid();
    while (m_musicAudio.count(id)) id = NewGuid();
    engine::AudioSource& src = MakeChild("Music_" + id, clip, isLoop, volume);
    src.Play();
    m_musicAudio[id] = &src;
    KeepWithScene(id, dontDestroy);
    return id;
}

std::string AudioManager::PlayMusic(const std::string& resourcePath, float volume, bool isLoop, bool dontDestroy) {
    // An entry whose player is gone fails the last test, and a new channel then overwrites it. On
    // reuse the volume argument is not applied, and the loop flag changes only if the channel had
    // stopped.
    if (auto it = m_musicPathAudio.find(resourcePath); it != m_musicPathAudio.end() && it->second) {
        Player p = it->second;
        if (!p->isPlaying()) {
            p->loop = isLoop;
            p->Play();
        }
        // The path table holds no id, so it is found by searching for the same player.
        for (auto& [id, player] : m_musicAudio)
            if (player == p) {
                KeepWithScene(id, dontDestroy);
                return id;
            }
        return {};
    }
    Clip clip = LoadClip(resourcePath);
    if (!clip) return {};
    std::string id = PlayMusic(clip, volume, isLoop, dontDestroy);
    // Both tables now hold the same player, which is how each stop method finds the matching entry
    // in the other table.
    m_musicPathAudio[resourcePath] = m_musicAudio[id];
    return id;
}

void AudioManager::StopMusicByGUID(const std::string& guid) {
    auto it = m_musicAudio.find(guid);
    if (it == m_musicAudio.end()) return;
    // An empty player skips the stopping, yet the id is still erased below, so the sweep can clear
    // dead channels.
    if (Player p = it->second) {
        p->Stop();
        for (auto pit = m_musicPathAudio.begin(); pit != m_musicPathAudio.end(); ++pit)
            if (pit->second == p) {
                m_musicPathAudio.erase(pit);
                break;
            }
        engine::Destroy(p->gameObject());
    }
    m_musicAudio.erase(guid);
    sceneOfChannel_.erase(guid);
}

void AudioManager::StopMusicByPath(const std::string& path) {
    auto it = m_musicPathAudio.find(path);
    if (it == m_musicPathAudio.end()) return;
    if (Player p = it->second) {
        p->Stop();
        for (auto mit = m_musicAudio.begin(); mit != m_musicAudio.end(); ++mit)
            if (mit->second == p) {
                // Must come before the next erase, since mit->first is the key stored in that
                // entry.
                sceneOfChannel_.erase(mit->first);
                m_musicAudio.erase(mit);
                break;
            }
        engine::Destroy(p->gameObject());
    }
    m_musicPathAudio.erase(path);
}

AudioManager::Player AudioManager::GetMusicByGUID(const std::string& guid) const {
    auto it = m_musicAudio.find(guid);
    return it == m_musicAudio.end() ? Player() : it->second;
}

AudioManager::Player AudioManager::GetMusicByPath(const std::string& path) const {
    auto it = m_musicPathAudio.find(path);
    return it == m_musicPathAudio.end() ? Player() : it->second;
}

bool AudioManager::PausedByManager(const Player& p) const {
    return std::any_of(pausedPlayers_.begin(), pausedPlayers_.end(), [&](const Player& q) { return q == p; });
}

void AudioManager::FixedUpdate() {
    if (m_musicAudio.empty()) return;
    m_removeGuids.clear();
    // Ends a channel whose player is gone, or one that does not loop, is not playing and was not
    // silenced by Pause. Ids are gathered first because stopping a channel erases from
    // m_musicAudio.
    for (auto& [id, p] : m_musicAudio)
        if (!p || (!p->loop && !p->isPlaying() && !PausedByManager(p))) m_removeGuids.push_back(id);
    for (const std::string& id : m_removeGuids) StopMusicByGUID(id);
}

// ------------------------------------------------------------------ background music

void AudioManager::PlayBgMusic(const Clip& clip, bool isContinue) {
    if (!m_musicAS) return;
    // Compares clip pointers, so only the very same clip object counts as already playing.
    if (isContinue && clip && m_musicAS->clip == clip && m_musicAS->isPlaying()) return;
    m_musicAS->clip = clip;
    m_musicAS->Play();
}

void AudioManager::PlayBgMusic(const std::string& resourcePath, bool isContinue) {
    Clip clip = LoadClip(resourcePath);
    // A path that fails to load leaves the current music running.
    if (clip) PlayBgMusic(clip, isContinue);
}

void AudioManager::StopBgMusic() {
    if (m_musicAS) m_musicAS->Stop();
}

// ------------------------------------------------------------------ everything

void AudioManager::StopAll(bool stopBgMusic) {
    for (auto& [id, p] : m_musicAudio)
        if (p) {
            p->Stop();
            engine::Destroy(p->gameObject());
        }
    m_musicAudio.clear();
    sceneOfChannel_.clear();
    m_musicPathAudio.clear();
    pausedPlayers_.clear();
    engine::Transform& t = transform();
    // Reaches the one-shots, which are in no table. Counting upwards relies on Destroy not
    // removing a child from the list at once.
    for (int i = 0; i < t.childCount(); ++i) engine::Destroy(t.GetChild(i)->gameObject());
    if (stopBgMusic) StopBgMusic();
}

void AudioManager::Pause() {
    // The list is rebuilt from the present children on each call, so no entry of an earlier pause
    // lingers.
    pausedPlayers_.clear();
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* src = t.GetChild(i)->gameObject().GetComponent<engine::AudioSource>()) {
            src->Pause();
            pausedPlayers_.push_back(src);
        }
}

void AudioManager::Resume() {
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* src = t.GetChild(i)->gameObject().GetComponent<engine::AudioSource>()) {
            if (src->isPlaying()) continue;  // already playing: left as it is
            // UnPause needs a source that Pause recorded and that has moved past position 0;
            // others start with Play.
            if (PausedByManager(src) && src->clip && src->time() > 0.f)
                src->UnPause();
            else
                src->Play();
        }
    // Cleared last because the loop consults it. From here on the sweep may remove these channels
    // once they finish.
    pausedPlayers_.clear();
}
