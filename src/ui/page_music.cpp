#include "src/ui/page_music.h"

// The audio manager is wired in here once it is available.
void PlayPageMusic(const std::shared_ptr<engine::AudioClip>&) {}
