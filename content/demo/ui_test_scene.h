// State of the "UITest" scene, kept on its canvas for tests to read.
#pragma once
#include <string>

#include "engine/core/component.h"

namespace content {

struct UITestState : engine::Component {
    int clicksA = 0;
    int clicksB = 0;
    int panelClicks = 0;
    std::string selectedToggle = "Toggle1";
};

}  // namespace content
