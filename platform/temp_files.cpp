// What both halves of temp_files.h share: the form of the names, and a
// guard's hold on its slot (the halves keep the slots and their handler).
#include "platform/temp_files.h"

#include <climits>

namespace platform {
namespace {

#ifdef _WIN32
// A process id as Windows hands them out fits a 32-bit long here.
constexpr long long kMaxPid = LONG_MAX;
#else
// The largest process id Linux hands out (PID_MAX_LIMIT).
constexpr long long kMaxPid = 4'194'304;
#endif

// A number as this program writes one: digits without a leading zero.
bool IsNumber(std::string_view text) {
    return !text.empty() && text.size() <= 10 && (text == "0" || text.front() != '0') &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

}  // namespace

std::optional<TemporaryName> ParseTemporaryName(std::string_view name) {
    constexpr std::string_view kMark = ".gaffer-";
    if (name.size() < 2 || name.front() != '.' ||
        !(name.ends_with(".tmp") || name.ends_with(".old"))) {
        return std::nullopt;
    }
    name.remove_prefix(1);
    name.remove_suffix(4);
    const auto mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0) {
        return std::nullopt;
    }
    const std::string_view numbers = name.substr(mark + kMark.size());
    const auto dash = numbers.find('-');
    if (dash == std::string_view::npos || !IsNumber(numbers.substr(0, dash)) ||
        !IsNumber(numbers.substr(dash + 1))) {
        return std::nullopt;
    }
    const long long pid = std::stoll(std::string(numbers.substr(0, dash)));
    if (pid <= 0 || pid > kMaxPid) {
        return std::nullopt;
    }
    return TemporaryName{std::string(name.substr(0, mark)), static_cast<long>(pid)};
}

RemovedOnSignal::~RemovedOnSignal() {
    Forget();
}

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot_(other.slot_) {
    other.slot_ = -1;
}

RemovedOnSignal& RemovedOnSignal::operator=(RemovedOnSignal&& other) noexcept {
    if (this != &other) {
        Forget();
        slot_ = other.slot_;
        other.slot_ = -1;
    }
    return *this;
}

}  // namespace platform
