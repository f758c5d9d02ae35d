// AudioHelper: the voice player of a scene. Plays a voice clip with its caption (shown
// for half the clip's length, in its own box or through "EVENT_SHOW_TIMELINE_TEXT") and
// runs a completion step when the voice has ended. "EVENT_SKIP_TEXT" (heard while
// enabled) ends the oldest pending voice at once: its step runs and its sound stops.
//
// At most one voice per resource path is in flight: a second PlaySoundEffectWithText
// of a path whose step is still pending throws std::invalid_argument before playing
// (IsPending / DropVoice let a caller clear the way first). A voice's end runs only
// its own step, never one that a later voice of the same path left pending.
#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "src/shell/story/bottom_text.h"

class AudioHelper : public engine::Component {
public:
    // The scene's voice player; made on a new object when there is none.
    static AudioHelper& Instance();
    // The live player or null.
    static AudioHelper* m_instance();

    // Set in the scene: captions go straight to this box.
    engine::Ref<BottomText> bottomText;
    struct Pending {
        std::string path;
        std::function<void()> step;
        int id = 0;
    };
    // Pending completion steps by voice path, oldest first.
    std::vector<Pending> _soundEffectCallBack;

    // The clip length (0 when the clip is missing; logged "Sound not found: <path>").
    float PlaySoundEffect(const std::string& resourcePath, float volume, float delay);
    // Voice 0.3 s later, caption typed over L x 0.5 s, `callBack` when the voice ends.
    // Returns L; a missing clip runs `callBack` at once and returns 0.
    float PlaySoundEffectWithText(const std::string& resourcePath, const std::string& text, bool dirRight,
                                  std::function<void()> callBack);
    void Skip();
    // Whether a voice of `resourcePath` still waits for its end.
    bool IsPending(const std::string& resourcePath) const;
    // Stops the voice of `resourcePath` and forgets its step without running it.
    void DropVoice(const std::string& resourcePath);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Runs and removes the step pending under `path` (only the one of voice `id` when
    // `id` is not 0).
    void RunPending(const std::string& path, int id = 0);
    int nextId_ = 0;
};
