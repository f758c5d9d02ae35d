/*
 * Passes the paint tools' sound requests to the audio manager, preferring a clip over a path and
 * ignoring empty paths and ids.
 */
#include "src/tools/paint/tool_sounds.h"

#include "src/core/audio_manager.h"

namespace paint_tools {

void PlayOnce(const Clip& clip, const std::string& path) {
    if (clip) AudioManager::Instance().PlaySoundEffect(clip, 1.f, 0.f);
    else if (!path.empty()) AudioManager::Instance().PlaySoundEffect(path, 1.f, 0.f);
}

std::string PlayChannel(const Clip& clip, const std::string& path, bool loop, bool keep) {
    if (clip) return AudioManager::Instance().PlayMusic(clip, 1.f, loop, keep);
    if (!path.empty()) return AudioManager::Instance().PlayMusic(path, 1.f, loop, keep);
    return {};
}

void StopChannelById(const std::string& id) {
    if (id.empty()) return;
    // Stopping goes through m_instance() and tests it for null, unlike the play calls, so without
    // a manager there is simply nothing to stop.
    if (auto* am = AudioManager::m_instance()) am->StopMusicByGUID(id);
}

void StopChannelByPath(const std::string& path) {
    if (path.empty()) return;
    if (auto* am = AudioManager::m_instance()) am->StopMusicByPath(path);
}

}  // namespace paint_tools
