/*
 * Plays voices and keeps one pending entry for each until it ends, is skipped or is dropped.
 * PlaySoundEffectWithText adds the entry, and RunPending is the one place that runs its step,
 * reached from the sound's end, a missing clip or Skip. A single registered instance is kept by
 * Awake and OnDestroy.
 */
#include "src/shell/story/audio_helper.h"

#include <stdexcept>

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/resources.h"
#include "src/core/audio_manager.h"
#include "src/core/messenger.h"

namespace {

engine::Ref<AudioHelper> g_instance;
const bool kReset = (engine::Engine::OnReset([] { g_instance = {}; }), true);

std::shared_ptr<engine::AudioClip> LoadClip(const std::string& path) {
    auto clip = engine::Resources::Load<engine::AudioClip>(path);
    if (!clip) {
        engine::Log::Warning("Sound not found: " + path);
        return nullptr;
    }
    // The clip is named after its path, the same string later passed to StopSoundEffect.
    clip->setName(path);
    return clip;
}

}  // namespace

AudioHelper* AudioHelper::m_instance() { return g_instance.get(); }

AudioHelper& AudioHelper::Instance() {
    if (AudioHelper* p = g_instance.get()) return *p;
    engine::SceneObject& o = engine::SceneObject::Create("AudioHelper");
    // Registration is left to Awake; nothing is stored here.
    return o.AddComponent<AudioHelper>();
}

void AudioHelper::Awake() {
    // A second player destroys its own object and leaves the registered one in place; OnDestroy
    // makes the same comparison, so the duplicate's end does not clear the reference.
    if (g_instance && g_instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    gameObject().setName("[AudioHelper]");
    g_instance = engine::Ref<AudioHelper>(this);
}

void AudioHelper::OnDestroy() {
    if (g_instance.get() == this) g_instance = {};
}

void AudioHelper::OnEnable() { Messenger::AddListener(BottomText::EVENT_SKIP_TEXT, this, &AudioHelper::Skip); }
void AudioHelper::OnDisable() { Messenger::RemoveListener(BottomText::EVENT_SKIP_TEXT, this, &AudioHelper::Skip); }

// Adds no pending entry, so Skip and IsPending don't see sounds started here.
float AudioHelper::PlaySoundEffect(const std::string& resourcePath, float volume, float delay) {
    auto clip = LoadClip(resourcePath);
    if (!clip) return 0;
    AudioManager::Instance().PlaySoundEffect(clip, volume, delay);
    return clip->length();
}

void AudioHelper::RunPending(const std::string& path, int id) {
    for (auto it = _soundEffectCallBack.begin(); it != _soundEffectCallBack.end(); ++it) {
        if (it->path != path || (id != 0 && it->id != id)) continue;
        // The step is moved out and its entry erased before it runs, because it may start another
        // voice, even of the same path, and so change the list.
        std::function<void()> step = std::move(it->step);
        _soundEffectCallBack.erase(it);
        if (step) step();
        return;
    }
}

bool AudioHelper::IsPending(const std::string& resourcePath) const {
    for (const Pending& p : _soundEffectCallBack)
        if (p.path == resourcePath) return true;
    return false;
}

void AudioHelper::DropVoice(const std::string& resourcePath) {
    std::erase_if(_soundEffectCallBack, [&](const Pending& p) { return p.path == resourcePath; });
    if (AudioManager* m = AudioManager::m_instance()) m->StopSoundEffect(resourcePath);
}

float AudioHelper::PlaySoundEffectWithText(const std::string& resourcePath, const std::string& text, bool dirRight,
                                           std::function<void()> callBack) {
    if (IsPending(resourcePath))
        throw std::invalid_argument("a voice of \"" + resourcePath + "\" is still pending");
    // Ids start at 1, leaving 0 free to mean "any voice of this path" in RunPending.
    const int id = ++nextId_;
    _soundEffectCallBack.push_back({resourcePath, std::move(callBack), id});
    auto clip = LoadClip(resourcePath);
    if (!clip) {
        RunPending(resourcePath, id);
        return 0;
    }
    engine::Ref<AudioHelper> self(this);
    // The id ties this end to its own entry: if voice 1 was skipped and voice 2 of the same path
    // is pending, a late end of voice 1 matches nothing.
    AudioManager::Instance().PlaySoundEffectWithCallBack(clip, 1, 0.3f, [self, resourcePath, id] {
        if (AudioHelper* h = self.get()) h->RunPending(resourcePath, id);
    });
    const float length = clip->length();
    if (!bottomText) {
        // A 4 s clip gets a 2 s caption. This route sends even an empty text and carries no
        // dirRight; the box route skips empty text.
        Messenger::DispatchEvent(BottomText::EVENT_SHOW_TIMELINE_TEXT, std::string(text), length * 0.5f);
    } else if (!text.empty()) {
        bottomText->ShowText(text, length * 0.5f, dirRight);
    }
    return length;
}

void AudioHelper::Skip() {
    if (_soundEffectCallBack.empty()) return;
    // The path is copied because RunPending erases the entry it comes from.
    std::string path = _soundEffectCallBack.front().path;
    RunPending(path);
    if (AudioManager* m = AudioManager::m_instance()) m->StopSoundEffect(path);
}
