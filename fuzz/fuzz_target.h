// One fuzz target: a function fed arbitrary bytes that must never crash, hang or
// trip a sanitizer, whatever the bytes. Declared with FUZZ_TARGET(name) { ... }.
//
// Built with libFuzzer (GLACIMO_LIBFUZZER defined, one target per program) the body is
// the program's LLVMFuzzerTestOneInput. In the ordinary test build every target
// registers itself under its name, and the test binary replays the committed corpus
// and seeded mutations of it through them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace fuzz {

using TargetFn = void (*)(const uint8_t* data, size_t size);

struct Target {
    std::string name;
    TargetFn fn;
};

inline std::vector<Target>& Targets() {
    static std::vector<Target> t;
    return t;
}

inline bool Register(const char* name, TargetFn fn) {
    Targets().push_back({name, fn});
    return true;
}

// Keeps the log lines of one input off the terminal (and drops them afterwards).
struct QuietLog {
    engine::LogCapture capture;
    QuietLog() { capture.Quiet(); }
};

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz

#ifdef GLACIMO_LIBFUZZER
#define FUZZ_TARGET(name)                                                             \
    static void FuzzOne_##name(const uint8_t* data, size_t size);                      \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {          \
        FuzzOne_##name(data, size);                                                    \
        return 0;                                                                      \
    }                                                                                  \
    static void FuzzOne_##name(const uint8_t* data, size_t size)
#else
#define FUZZ_TARGET(name)                                                             \
    static void FuzzOne_##name(const uint8_t* data, size_t size);                      \
    [[maybe_unused]] static const bool kFuzzRegistered_##name =                        \
        ::fuzz::Register(#name, &FuzzOne_##name);                                      \
    static void FuzzOne_##name(const uint8_t* data, size_t size)
#endif
