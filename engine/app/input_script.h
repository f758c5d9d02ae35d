// Input scripts: timed input for automatic play (`--input-script FILE`).
//
// One command a line; '#' starts a comment; blank lines are skipped. Positions are
// screen pixels with the origin at the bottom-left corner (see engine/input/input.h).
//   tap X Y                      press at (X, Y), release one frame later
//   drag X1 Y1 X2 Y2 SECONDS     press, move over SECONDS, release
//   press X Y [FINGER]           finger down (FINGER 0..9, default 0)
//   move X Y [FINGER]            finger moves
//   release [FINGER]             finger up where it is
//   tilt X Y Z                   device acceleration (g units)
//   back                         the back key, for one frame
//   scroll DX DY                 mouse wheel
//   focus 0|1                    the app loses (0) or gains (1) the focus
//   wait SECONDS                 pause the script (game time)
//   frames N                     pause the script for N frames
//   screenshot FILE              write the frame on screen once everything before is done
//   quit                         end the app once everything before is done
// Commands run in order; the next starts when the one before is done. A script with a
// bad line is refused as a whole: every bad line is reported as "NAME:LINE: reason".
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct InputScriptStep {
    enum class Kind { Tap, Drag, Press, Move, Release, Tilt, Back, Scroll, Focus, Wait, Frames, Screenshot, Quit };
    Kind kind = Kind::Wait;
    float a = 0, b = 0, c = 0, d = 0, e = 0;   // numbers in the order of the line
    int finger = 0;
    std::string file;                          // screenshot
    int line = 0;
};

struct InputScript {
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
// True until the last command has run.
bool playing();
void Stop();
}  // namespace InputScriptPlayer

}  // namespace engine
