#pragma once
// Windows' C library names its environment calls differently; the tests'
// setenv and unsetenv are these there. Force-included into the Windows
// build's tests only.

#include <cstdlib>

inline int setenv(const char* name, const char* value, int overwrite) {
    if (overwrite == 0 && std::getenv(name) != nullptr) {
        return 0;
    }
    return _putenv_s(name, value);
}

inline int unsetenv(const char* name) {
    return _putenv_s(name, "");
}
