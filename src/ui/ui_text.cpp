#include "src/ui/ui_text.h"

// Labels are written once the UI toolkit's text element is in.
namespace UiText {
void Set(const engine::Ref<engine::Graphic>&, const std::string&) {}
std::string Get(const engine::Ref<engine::Graphic>&) { return {}; }
}  // namespace UiText
