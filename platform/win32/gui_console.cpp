// A program of the GUI subsystem (gaffer.exe) starts without standard
// streams of its own when started from a console: its --help, --version,
// usage errors and messages on standard error would go nowhere. Before main
// runs, each stream the program has no valid handle for is joined to the
// console of the process that started it, when there is one. Streams that
// are valid already (redirected to a file or a pipe, or Wine's from a
// shell) are left as they are. Linked into that program only.

#include <windows.h>

#include <cstdio>

namespace {

bool Valid(DWORD stream) {
    HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool JoinParentConsole() {
    const bool output = Valid(STD_OUTPUT_HANDLE);
    const bool error = Valid(STD_ERROR_HANDLE);
    if ((output && error) || AttachConsole(ATTACH_PARENT_PROCESS) == 0) {
        return false;
    }
    if (!output) {
        (void)std::freopen("CONOUT$", "w", stdout);
    }
    if (!error) {
        (void)std::freopen("CONOUT$", "w", stderr);
    }
    return true;
}

[[maybe_unused]] const bool joined = JoinParentConsole();

}  // namespace
