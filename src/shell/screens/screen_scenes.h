// Names of the screens' scenes.
#pragma once

namespace screen_scenes {
inline constexpr const char* kLaunch = "LaunchPage";
inline constexpr const char* kHome = "HomePage";
inline constexpr const char* kMap = "MapPage";
}  // namespace screen_scenes
