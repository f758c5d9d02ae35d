// The platform tests of the bridge: the wrappers reach the native layer only on a
// device (Android or iPhone); the desktop game is neither a device nor the editor.
#pragma once
#include "engine/platform/application.h"

namespace BridgePlatform {

inline bool OnDevice() {
    engine::RuntimePlatform p = engine::Application::platform();
    return p == engine::RuntimePlatform::Android || p == engine::RuntimePlatform::IPhonePlayer;
}

inline bool InEditor() { return engine::Application::isEditor(); }

inline bool OnDesktop() { return !OnDevice() && !InEditor(); }

}  // namespace BridgePlatform
