#include "savedata/first_occurrence_map.h"

namespace savedata {

void FirstOccurrenceMap::Reset(std::size_t count) {
    // At most half full, so a probe ends after a few slots.
    std::size_t capacity = 16;
    while (capacity < 2 * count) {
        capacity *= 2;
    }
    if (slots_.size() < capacity) {
        slots_.assign(capacity, Slot{});
        generation_ = 0;
    }
    if (++generation_ == 0) {
        // Wrapped after four billion builds: start the stamps afresh.
        slots_.assign(slots_.size(), Slot{});
        generation_ = 1;
    }
    used_ = 0;
}

std::size_t FirstOccurrenceMap::Home(std::uint32_t id) const {
    // Fibonacci hashing: bits of the product's high half, as many as the
    // capacity (a power of two) needs.
    const std::uint64_t product = std::uint64_t{id} * 0x9E3779B97F4A7C15u;
    return static_cast<std::size_t>(product >> 32) & (slots_.size() - 1);
}

void FirstOccurrenceMap::Add(std::uint32_t id, std::uint32_t value) {
    if (slots_.empty() || 2 * (used_ + 1) > slots_.size()) {
        return;  // never: Reset made room for every entry its caller adds
    }
    for (std::size_t at = Home(id);; at = (at + 1) & (slots_.size() - 1)) {
        Slot& slot = slots_[at];
        if (slot.generation != generation_) {
            slot = {id, value, generation_};
            ++used_;
            return;
        }
        if (slot.id == id) {
            return;
        }
    }
}

std::optional<std::uint32_t> FirstOccurrenceMap::Find(std::uint32_t id) const {
    if (slots_.empty()) {
        return std::nullopt;
    }
    for (std::size_t at = Home(id);; at = (at + 1) & (slots_.size() - 1)) {
        const Slot& slot = slots_[at];
        if (slot.generation != generation_) {
            return std::nullopt;
        }
        if (slot.id == id) {
            return slot.value;
        }
    }
}

}  // namespace savedata
