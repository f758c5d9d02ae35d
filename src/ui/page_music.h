// Background music of a page: the clip goes on undisturbed when it already plays,
// else the music channel switches to it.
#pragma once
#include <memory>

namespace engine {
class AudioClip;
}

void PlayPageMusic(const std::shared_ptr<engine::AudioClip>& clip);
