// The main loop: headless frame stepping or the windowed real-time loop.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
    bool headless = false;
    int frames = -1;            // -1: run until quit
    std::string scene;          // empty: build index 0
    float fixedDelta = 1.f / 60.f;
    std::string screenshot;     // write the last frame here (PNG)
    std::string inputScript;    // timed input to play
    std::string assetDir;       // override of the asset folder
    bool stats = false;         // print frame statistics at exit (see frame_stats.h)
    bool verbose = false;       // print info lines too, not only warnings and errors
    float watchdog = 0;         // above 0: abort when a frame has not returned after this many seconds
    bool help = false;
    std::vector<std::string> errors;
};

namespace App {
AppOptions ParseArgs(int argc, char** argv);
std::string HelpText();
// Runs the game; returns the process exit code: 0, the code given to QuitWithCode, or 1
// when the game cannot start or the last frame asked for by --screenshot is not written.
int Run(const AppOptions& options);
// Asks the loop to end after this frame.
void Quit();
// Ends the loop after this frame; Run returns `exitCode` (the last frame is still
// written when --screenshot asks for it).
void QuitWithCode(int exitCode);
bool quitRequested();

// Modules with a window or device (renderer, input, audio) plug in here.
struct Backend {
    std::function<bool(const AppOptions&)> open;    // false: cannot run
    std::function<bool()> pumpEvents;               // false: the user closed the window
    std::function<void()> present;
    std::function<bool(const std::string&)> screenshot;  // false: not written
    std::function<void()> close;
};
void SetBackend(Backend b);
// Hooks run once at start-up before the first scene (e.g. the input script player).
void AddStartupHook(std::function<void(const AppOptions&)> fn);
}  // namespace App

}  // namespace engine
