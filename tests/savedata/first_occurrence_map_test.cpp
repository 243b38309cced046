#include "savedata/first_occurrence_map.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace {

// Against std::map's try_emplace over rounds of random ids, many repeated
// (id 0 and ids that share a home slot among them), each round after a
// Reset that must forget the one before.
TEST(FirstOccurrenceMap, KeepsTheFirstValueOfEachIdAndForgetsOnReset) {
    savedata::FirstOccurrenceMap map;
    EXPECT_FALSE(map.Find(0)) << "an unused map finds nothing";
    std::mt19937 random(7);
    for (const std::size_t count : {std::size_t{10}, std::size_t{10'000}, std::size_t{300}}) {
        std::map<std::uint32_t, std::uint32_t> expected;
        map.Reset(count);
        for (std::size_t i = 0; i < count; ++i) {
            // Few distinct low ids, and multiples of 2^20 that hash alike.
            const std::uint32_t id = i % 3 == 0   ? static_cast<std::uint32_t>(random() % 50)
                                     : i % 3 == 1 ? static_cast<std::uint32_t>(i << 20)
                                                  : static_cast<std::uint32_t>(random());
            const auto value = static_cast<std::uint32_t>(i);
            map.Add(id, value);
            expected.try_emplace(id, value);
        }
        for (const auto& [id, value] : expected) {
            ASSERT_EQ(map.Find(id), value) << "id " << id;
        }
        EXPECT_FALSE(map.Find(0xFFFFFFFFu));
    }
    map.Reset(5);
    EXPECT_FALSE(map.Find(0)) << "a reset forgets every entry";
}

}  // namespace
