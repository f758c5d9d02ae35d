// AudioManager: the one sound service, on the persistent object "[AudioManager]".
//
// Three kinds of sound:
//   - one-shots: a child object named after the clip, destroyed when the clip (and its
//     delay) has passed; by resource path or clip, optionally with a completion callback;
//   - music channels: children "Music_<id>" that stay until stopped, until the scene
//     they were started in goes (unless started with dontDestroy) or, when they do not
//     loop, until the fixed-step sweep finds them finished; known by a fresh id and,
//     when started by path, by that path (one channel per path);
//   - the background music on the manager's own audio source.
// "Pause" and "Resume" (also reachable as messages by name) pause and play the
// children (a paused one continues, a finished one starts again, a playing one goes on
// undisturbed); the background music is left alone. Channels paused by Pause are not
// swept while paused, so Resume finds them again even when the game clock ran meanwhile.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

class AudioManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Player = engine::Ref<engine::AudioSource>;

    // The live manager; made on a new object when there is none.
    static AudioManager& Instance();
    // The live manager or null (makes none).
    static AudioManager* m_instance();

    // Global listener volume (0 to 1).
    float volume() const;
    void setVolume(float v);
    // Volume of the background-music source.
    float bgMusicVolume() const;
    void setBgMusicVolume(float v);

    // One-shots. Nothing (an empty Player) while the listener volume is below 0.01, for
    // a missing clip (by path: logged "Sound not found: <path>") or a null clip.
    Player PlaySoundEffect(const std::string& resourcePath, float volume = 1.f, float delay = 0.f);
    Player PlaySoundEffect(const Clip& clip, float volume = 1.f, float delay = 0.f);
    // Plays even at listener volume 0 and calls back after the clip's length (plus a
    // positive delay) of game time. Returns length + delay; 0 (and never calls back)
    // when there is no clip.
    float PlaySoundEffectWithCallBack(const std::string& resourcePath, float volume, float delay,
                                      std::function<void()> callBack);
    float PlaySoundEffectWithCallBack(const Clip& clip, float volume, float delay, std::function<void()> callBack);
    // Ends the first non-looping one-shot whose object name contains the text.
    void StopSoundEffect(const std::string& resourcePath);
    // Plays the path at volume 1 with probability p.
    void RandomPlaySoundEffect(const std::string& resourcePath, float p, float delay = 0.f);

    // Music channels. The id, or "" when there is no clip. By path, a channel of that
    // path that still exists is reused (restarted only when it does not play). A channel
    // stops when another scene is loaded unless the latest call for it had dontDestroy.
    std::string PlayMusic(const std::string& resourcePath, float volume = 1.f, bool isLoop = true,
                          bool dontDestroy = false);
    std::string PlayMusic(const Clip& clip, float volume = 1.f, bool isLoop = true, bool dontDestroy = false);
    void StopMusicByGUID(const std::string& guid);
    void StopMusicByPath(const std::string& path);
    Player GetMusicByGUID(const std::string& guid) const;
    Player GetMusicByPath(const std::string& path) const;

    // Background music: with isContinue, a clip already playing there goes on.
    void PlayBgMusic(const std::string& resourcePath, bool isContinue = false);
    void PlayBgMusic(const Clip& clip, bool isContinue = false);
    void StopBgMusic();

    // Removes every channel and one-shot; the background music only when asked.
    void StopAll(bool stopBgMusic = false);
    void Pause();
    void Resume();

    // Tables, for tests and diagnostics.
    const std::map<std::string, Player>& musicAudio() const { return m_musicAudio; }
    const std::map<std::string, Player>& musicPathAudio() const { return m_musicPathAudio; }
    Player musicAS() const { return m_musicAS; }

    // A fresh channel id: 32 lowercase hex digits in groups 8-4-4-4-12.
    static std::string NewGuid();

    static void Messages(engine::MessageTable& t) {
        t.on("Pause", &AudioManager::Pause);
        t.on("Resume", &AudioManager::Resume);
    }

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    engine::AudioSource& MakeChild(const std::string& name, const Clip& clip, bool loop, float volume);
    Player StartOneShot(const Clip& clip, float volume, float delay);
    engine::Routine CallBackAfter(float seconds, std::function<void()> callBack);
    bool PausedByManager(const Player& p) const;
    void KeepWithScene(const std::string& id, bool dontDestroy);
    void OnSceneLoaded(engine::Scene& scene);

    Player m_musicAS;
    std::map<std::string, Player> m_musicAudio;
    std::map<std::string, Player> m_musicPathAudio;
    std::vector<std::string> m_removeGuids;
    std::vector<Player> pausedPlayers_;
    // Channels that end with their scene, by id: the scene active when they started.
    std::map<std::string, const engine::Scene*> sceneOfChannel_;
};
