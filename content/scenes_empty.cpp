// An empty scene: the first scene until the launch page exists.
#include "engine/core/core.h"

namespace {
const engine::SceneRegistrar kEmpty("Empty", [] { engine::SceneObject::Create("Main Camera"); });
const bool kOrder = (engine::SceneManager::BuildOrder().empty() ? engine::SceneManager::SetBuildOrder({"Empty"}) : void(), true);
}  // namespace
