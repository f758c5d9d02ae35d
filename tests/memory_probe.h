// What the process holds, for tests that check a flow gives its memory back.
#pragma once
#include <cstddef>
#include <cstdio>

#include <unistd.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GLACIMO_TEST_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define GLACIMO_TEST_ASAN 1
#endif
#ifdef GLACIMO_TEST_ASAN
// From the AddressSanitizer runtime (its header is not always installed).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace testing_support {

// Resident bytes of the process; under AddressSanitizer, which keeps freed blocks in
// quarantine and hands little back to the system, the bytes of live heap blocks
// instead (the GL driver's copies of textures are heap blocks too).
inline size_t HeldMemoryBytes() {
#ifdef GLACIMO_TEST_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
#endif
}

inline const char* HeldMemoryKind() {
#ifdef GLACIMO_TEST_ASAN
    return "live heap";
#else
    return "resident";
#endif
}

}  // namespace testing_support
