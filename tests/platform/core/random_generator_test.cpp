/*
 * Checks RandomGenerator against fixed reference outputs, for repeatability after reseeding, and
 * for range and even spread. The seeds are constants, so a failure can be repeated exactly.
 */
#include "platform/core/random_generator.h"

#include <array>
#include <cstdint>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

// The published first outputs of PCG32 for the state 42 on stream 54.
TEST(RandomGeneratorTest, FollowsTheReferenceSequence) {
    const std::array<std::uint32_t, 6> expected = {0xa15c02b7U, 0x7b47f409U, 0xba1d3330U,
                                                   0x83d2f293U, 0xbfa4784bU, 0xcbed606eU};
    // The seed is the state alone; the generator must supply stream 54 itself to match these
    // values.
    RandomGenerator generator(42);
    for (std::size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(generator.next_u32(), expected[index]) << "value " << index;
    }
}

TEST(RandomGeneratorTest, SeedingAgainRepeatsTheSequence) {
    RandomGenerator generator(2026);
    const double first = generator.uniform();
    const std::uint32_t second = generator.next_u32();
    // Reseeding has to undo both kinds of draw above, so exact equality is right even for the
    // double.
    generator.seed(2026);
    EXPECT_EQ(generator.uniform(), first);
    EXPECT_EQ(generator.next_u32(), second);
}

TEST(RandomGeneratorTest, UniformStaysInItsRangeAndSpreads) {
    RandomGenerator generator(7);
    std::array<int, 10> buckets{};
    constexpr int DRAWS = 100000;
    for (int draw = 0; draw < DRAWS; ++draw) {
        const double value = generator.uniform(-9.0, 9.0);
        ASSERT_GE(value, -9.0);
        ASSERT_LT(value, 9.0);
        // The range is 18 wide, so ten buckets take 1.8 each: 0.0 falls in bucket 5. Each should
        // get 10000 draws, within 1000.
        ++buckets[static_cast<std::size_t>((value + 9.0) / 1.8)];
    }
    for (std::size_t bucket = 0; bucket < buckets.size(); ++bucket) {
        EXPECT_NEAR(buckets[bucket], DRAWS / 10, DRAWS / 100) << "bucket " << bucket;
    }
}

}  // namespace
}  // namespace foldwick
