#pragma once
// The few tests of what only POSIX systems have (permission bits, symbolic
// links, XDG folders) skip themselves on Windows, saying why.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace testsupport {

#ifdef _WIN32
inline constexpr bool kOnWindows = true;
#else
inline constexpr bool kOnWindows = false;
#endif

// A path as the seams of the replacement see it, with '/' for either
// separator, so a test can match a part of it on every system.
inline std::string Slashed(std::string path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    return path;
}

}  // namespace testsupport

#define GAFFER_SKIP_ON_WINDOWS(why)                                      \
    do {                                                                 \
        if (testsupport::kOnWindows)                                     \
            GTEST_SKIP() << "POSIX by nature (" why "): not on Windows"; \
    } while (false)
