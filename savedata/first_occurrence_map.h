#pragma once
// A map from 32-bit ids to 32-bit values that keeps the first value given
// for each id, for the lookups that must answer what a scan of a table in
// file order answers. Open addressing in one block that is reused from one
// index build to the next: a rebuild allocates nothing and forgets the old
// entries at once.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace savedata {

class FirstOccurrenceMap {
  public:
    // Forgets every entry and makes room for up to count of them.
    void Reset(std::size_t count);
    // Adds the entry unless the id has one already.
    void Add(std::uint32_t id, std::uint32_t value);
    std::optional<std::uint32_t> Find(std::uint32_t id) const;

  private:
    struct Slot {
        std::uint32_t id = 0;
        std::uint32_t value = 0;
        std::uint32_t generation = 0;  // in use when it equals the map's
    };
    std::size_t Home(std::uint32_t id) const;

    std::vector<Slot> slots_;
    std::uint32_t generation_ = 0;
    std::size_t used_ = 0;
};

}  // namespace savedata
