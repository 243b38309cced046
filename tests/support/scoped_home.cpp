/*
 * Clears the three variables, sets HOME to the test's folder and puts the old values back at the
 * end.
 */
#include "tests/support/scoped_home.h"

#include <cstdlib>

namespace testsupport {

ScopedHome::ScopedHome() {
    for (const char* name : {"HOME", "WINEPREFIX", "XDG_CONFIG_HOME"}) {
        const char* old = std::getenv(name);
        // nullopt marks a variable that was not set, to be unset again instead of left empty.
        previous_.emplace_back(name,
                               old != nullptr ? std::optional<std::string>(old) : std::nullopt);
        unsetenv(name);
    }
    setenv("HOME", Path().string().c_str(), 1);
}

ScopedHome::~ScopedHome() {
    for (const auto& [name, value] : previous_) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }
}

}  // namespace testsupport
