// Pictures made at run time (decoded from the app asset folder) as opposed to the
// packaged ones, which every loader of a path shares and no page or popup may destroy.
#pragma once
#include "engine/core/object.h"

namespace RuntimeAssets {
void Mark(const engine::Object& asset);
bool IsRuntime(const engine::Object& asset);
}  // namespace RuntimeAssets
