// Glacimo: make, decorate and eat frozen treats.
#include <cstdio>

#include "engine/app/app.h"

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
    return engine::App::Run(options);
}
