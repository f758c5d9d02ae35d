// The "Level1" scene builder (the fruit ice-pop kitchen).
#pragma once

namespace level1_scene {
void Build();
}
