// Input scripts played inside a test: while a ScriptFailures lives, a failing script's
// "FILE:LINE: reason" is collected instead of the app's printing it and ending with
// exit code 3; afterwards the player is stopped and the app's handler is back.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/app.h"
#include "engine/app/input_script.h"

namespace testing_support {

class ScriptFailures {
public:
    ScriptFailures() {
        engine::InputScriptPlayer::SetFailureHandler([this](const std::string& f) { lines.push_back(f); });
    }
    ~ScriptFailures() {
        engine::InputScriptPlayer::Stop();
        engine::InputScriptPlayer::SetFailureHandler([](const std::string& line) {
            std::fprintf(stderr, "%s\n", line.c_str());
            engine::App::QuitWithCode(3);
        });
    }
    ScriptFailures(const ScriptFailures&) = delete;
    ScriptFailures& operator=(const ScriptFailures&) = delete;

    std::vector<std::string> lines;
};

}  // namespace testing_support
