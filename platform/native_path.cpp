// The parts of native_path.h that are the same on every system.

#include "platform/native_path.h"

namespace platform {

std::string ShownNativePath(std::string_view native) {
    return ShownPathUtf8(PathFromNative(native));
}

}  // namespace platform
