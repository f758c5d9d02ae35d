// Sounds of the paint tools: a clip when set, else a resource path (nothing when both
// are empty). One-shots at volume 1 without delay; channels by the audio manager.
#pragma once
#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace paint_tools {
using Clip = std::shared_ptr<engine::AudioClip>;
void PlayOnce(const Clip& clip, const std::string& path);
// A music channel (looping or not); its id, empty when nothing played.
std::string PlayChannel(const Clip& clip, const std::string& path, bool loop, bool keep);
void StopChannelById(const std::string& id);
void StopChannelByPath(const std::string& path);
}  // namespace paint_tools
