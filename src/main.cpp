// Glacimo: make, decorate and eat frozen treats.
#include <cstdio>

#include "engine/app/app.h"
#include "engine/app/input_script.h"

int main(int argc, char** argv) {
    engine::AppOptions options = engine::App::ParseArgs(argc, argv);
    if (options.help) {
        std::fputs(engine::App::HelpText().c_str(), stdout);
        return 0;
    }
    if (!options.errors.empty()) {
        for (auto& e : options.errors) std::fprintf(stderr, "glacimo: %s\n", e.c_str());
        std::fputs(engine::App::HelpText().c_str(), stderr);
        return 2;
    }
    if (!options.inputScript.empty()) {
        // Refuse a bad script before anything opens: every bad line is listed.
        engine::InputScript script = engine::InputScript::LoadFile(options.inputScript);
        for (auto& e : script.errors) std::fprintf(stderr, "glacimo: %s\n", e.c_str());
        if (!script.ok()) return 2;
    }
    return engine::App::Run(options);
}
