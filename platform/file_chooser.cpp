/*
 * Holds one process-wide chooser pointer, null at first; installing hands back the previous one,
 * so a caller can restore it later.
 */
#include "platform/file_chooser.h"

namespace platform {
namespace {

FileChooser*& Installed() {
    static FileChooser* installed = nullptr;
    return installed;
}

}  // namespace

FileChooser* CurrentFileChooser() {
    return Installed();
}

FileChooser* InstallFileChooser(FileChooser* chooser) {
    FileChooser* previous = Installed();
    Installed() = chooser;
    return previous;
}

}  // namespace platform
