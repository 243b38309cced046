// The few helpers of platform/system_half.h that both halves share.

#include "platform/system_half.h"

#include <cstring>

namespace platform::sys {

std::string Reason(int error) {
    return std::strerror(error);
}

}  // namespace platform::sys
