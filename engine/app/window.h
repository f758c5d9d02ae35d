// The game window (or the hidden off-screen one of headless runs) and its GL context.
// The game draws into a screen target (ScreenTarget): in a window it has the window's
// drawable size (one window pixel = one screen pixel, what input assumes); off-screen
// (headless runs, tests) it has the design size 768 x 1136, like the hidden window.
#pragma once
#include <functional>

#include "engine/core/math.h"

union SDL_Event;

namespace engine {
namespace Window {
// True once a window (visible or hidden) with a GL context exists.
bool isOpen();
bool isVisible();
// Window pixel (x right, y down, as SDL reports) to screen pixels (lower-left origin).
Vec2 WindowToScreen(Vec2 windowPixel);
// Every SDL event polled by the main loop reaches these (input, audio, ...).
int AddEventHandler(std::function<void(const SDL_Event&)> fn);
void RemoveEventHandler(int token);
}  // namespace Window
}  // namespace engine
