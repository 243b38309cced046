// The parts of temp_files.h that are the same on every system: what a
// temporary name says, and a removal's registration held by one owner.

#include "platform/temp_files.h"

#include <string>

#include "platform/system_half.h"

namespace platform {
namespace {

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
    if (pid <= 0 || pid > sys::kLargestPid) {
        return std::nullopt;
    }
    return TemporaryName{std::string(name.substr(0, mark)), static_cast<long>(pid)};
}

RemovedOnSignal::RemovedOnSignal(const std::string& path) : slot_(sys::RegisterForRemoval(path)) {}

RemovedOnSignal::~RemovedOnSignal() {
    Forget();
}

RemovedOnSignal::RemovedOnSignal(RemovedOnSignal&& other) noexcept : slot_(other.slot_) {
    // The source gives up its slot, so its destructor cannot free one that now belongs to this
    // object.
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

void RemovedOnSignal::Forget() {
    if (slot_ < 0) {
        return;
    }
    sys::ForgetRemoval(slot_);
    slot_ = -1;
}

}  // namespace platform
