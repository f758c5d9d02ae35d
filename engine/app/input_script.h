// Input scripts: timed input for automatic play (`--input-script FILE`).
//
// One command a line; '#' starts a comment; blank lines are skipped. Positions are
// screen pixels with the origin at the bottom-left corner (see engine/input/input.h),
// or `@PATH`: a scene object as SceneObject::Find takes it, whose screen point is the
// centre of its UI rectangle, else of its 2D collider, else its position, through the
// canvas's camera or the main camera. PATH is looked up when the command runs.
//   tap X Y | tap @PATH                 press, release one frame later
//   drag A B SECONDS [HOLD]             A and B are X Y or @PATH: press at A, move to B
//                                       over SECONDS, keep moving a pixel or two around B
//                                       for HOLD seconds, release
//   press X Y|@PATH [FINGER]            finger down (FINGER 0..9, default 0)
//   move X Y|@PATH [FINGER]             finger moves
//   release [FINGER]                    finger up where it is
//   tilt X Y Z                          device acceleration (g units)
//   back                                the back key, for one frame
//   scroll DX DY                        mouse wheel
//   focus 0|1                           the app loses (0) or gains (1) the focus
//   wait SECONDS                        pause the script (game time)
//   frames N                            pause the script for N frames
//   wait-for PATH [SECONDS]             until the object exists and is active
//   wait-scene NAME [SECONDS]           until NAME is the active scene
//   wait-idle [SECONDS]                 until the game reports idle (see idle.h)
//   expect-pref KEY VALUE               the preference KEY holds VALUE
//   expect-active PATH                  the object exists and is active
//   screenshot FILE                     write the frame on screen once everything before is done
//   quit                                end the app once everything before is done
// Commands run in order; the next starts when the one before is done. Waits time out
// after SECONDS of unscaled time (default 10). A wait that times out, an expectation
// that fails or a missing @PATH stops the script with "FILE:LINE: reason" and ends the
// app with exit code 3. A script with a bad line is refused as a whole: every bad line
// is reported as "NAME:LINE: reason".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

struct InputScriptStep {
    enum class Kind {
        Tap, Drag, Press, Move, Release, Tilt, Back, Scroll, Focus, Wait, Frames, Screenshot, Quit,
        WaitFor, WaitScene, WaitIdle, ExpectPref, ExpectActive
    };
    Kind kind = Kind::Wait;
    float a = 0, b = 0, c = 0, d = 0, e = 0;   // numbers in the order of the line
    int finger = 0;
    std::string file;                          // screenshot
    std::string path, path2;                   // @PATH targets (drag: A and B); wait-for / expect-active
    std::string name, value;                   // wait-scene NAME; expect-pref KEY VALUE
    float seconds = 0;                         // drag duration; wait-* time-out
    float hold = 0;                            // drag HOLD
    int line = 0;
    // True for commands that look at the game when they run (objects, waits, checks).
    bool addressed() const;
};

struct InputScript {
    std::string name = "input script";         // FILE of "FILE:LINE: reason"
    std::vector<InputScriptStep> steps;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }

    static InputScript Parse(const std::string& text, const std::string& name = "input script");
    // A missing or unreadable file is one error.
    static InputScript LoadFile(const std::string& path);
};

namespace InputScriptPlayer {
// Plays `script` from the next frame through engine::ScriptedInput. `screenshot`
// writes the frame on screen to a file (default: the renderer's screenshot).
void Play(InputScript script, std::function<void(const std::string&)> screenshot = {});
// True until the last command has run (or the script failed).
bool playing();
void Stop();
// "FILE:LINE: reason" of the failure that stopped the script; empty while none.
const std::string& failure();
// Called with the failure line when the script fails; the default (set by the app)
// prints it and ends the app with exit code 3.
void SetFailureHandler(std::function<void(const std::string&)> handler);
// The screen point of a scene object as @PATH means it; false (and `why`) when there
// is no active object at PATH.
bool ScreenPointOf(const std::string& path, Vec2& out, std::string* why = nullptr);
}  // namespace InputScriptPlayer

}  // namespace engine
