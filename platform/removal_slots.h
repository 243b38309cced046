#pragma once
// Private to the platform core: the table of files an interruption removes
// (RemovedOnSignal), written once for both halves, each with the characters
// its system's calls take. Its handler reads the table at any moment, so a
// slot is claimed, then filled, then used, and two threads never claim one.

#include <atomic>
#include <cstddef>
#include <string_view>

namespace platform::detail {

template <typename Char, std::size_t kLongest>
class RemovalSlots {
  public:
    // The slot taking name, or -1 when it is too long or none is left.
    int Claim(std::basic_string_view<Char> name) {
        if (name.size() >= kLongest) {
            return -1;
        }
        for (int i = 0; i < kCount; ++i) {
            int free = kFree;
            if (!slots_[i].state.compare_exchange_strong(free, kClaimed)) {
                continue;
            }
            name.copy(slots_[i].name, name.size());
            slots_[i].name[name.size()] = Char{};
            slots_[i].state.store(kUsed);
            return i;
        }
        return -1;
    }
    void Forget(int slot) { slots_[slot].state.store(kFree); }
    // Calls remove with every name claimed and filled; safe in a handler.
    template <typename Remove>
    void ForEachUsed(Remove remove) {
        for (auto& slot : slots_) {
            if (slot.state.load() == kUsed) {
                remove(slot.name);
            }
        }
    }

  private:
    // A save keeps at most two files per target (its new file and the old
    // one) and one for its backup, and at most two targets are saved together.
    static constexpr int kCount = 8;
    enum State : int { kFree, kClaimed, kUsed };
    static_assert(std::atomic<int>::is_always_lock_free, "read by a signal handler");
    struct Slot {
        std::atomic<int> state{kFree};
        Char name[kLongest] = {};
    };
    Slot slots_[kCount];
};

}  // namespace platform::detail
