// The nearest of the names a user may have meant, as a mistyped subcommand
// or search key is answered with.

#include "savedata/nearest_name.h"

#include <gtest/gtest.h>

namespace {

TEST(NearestName, CountsASwapOfNeighboursAsOneEdit) {
    EXPECT_EQ(savedata::EditDistance("exprot", "export"), 1u);
    EXPECT_EQ(savedata::EditDistance("EXPORT", "export"), 0u);
    EXPECT_EQ(savedata::EditDistance("", "diff"), 4u);
    EXPECT_EQ(savedata::EditDistance("kitten", "sitting"), 3u);
    EXPECT_EQ(savedata::NearestName("dimp", {"dump", "demo"}), "dump") << "the nearer of two";
    EXPECT_EQ(savedata::NearestName("dem", {"demo", "dump"}), "demo");
}

}  // namespace
