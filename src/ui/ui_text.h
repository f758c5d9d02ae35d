// Writing a UI text label from the framework's popups.
#pragma once
#include <string>

#include "engine/core/ref.h"

namespace engine {
class Graphic;
}

namespace UiText {
void Set(const engine::Ref<engine::Graphic>& label, const std::string& text);
std::string Get(const engine::Ref<engine::Graphic>& label);
}  // namespace UiText
