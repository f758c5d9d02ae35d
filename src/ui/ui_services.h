// What the UI framework asks of the game's core services: sounds, page music and the
// flag that keeps world input off while an overlay is up. One place, so the bases
// and popups stay independent of how those services are reached.
#pragma once
#include <memory>
#include <string>

#include "engine/core/events.h"

namespace engine {
class AudioClip;
}

namespace UiServices {
// A one-shot sound effect from the packaged resources.
void PlaySound(const std::string& resourcePath, float volume = 1.f, float delay = 0.f);
// Background music of a page: the clip goes on undisturbed when it already plays,
// else the music channel switches to it.
void PlayPageMusic(const std::shared_ptr<engine::AudioClip>& clip);
// World input is ignored while set (the overlay sets it for the whole transition).
void SetWorldInputBlocked(bool blocked);
bool worldInputBlocked();

// Raised for every sound requested through PlaySound (path), whether or not it plays:
// lets a scene or a test follow the sound cues of popups and overlays.
engine::Event<const std::string&>& soundRequested();
}  // namespace UiServices
