/*
 * Checks IntegerHash in two ways: exact outputs for fixed inputs, and statistics over many inputs.
 * The statistical tests use fixed ranges instead of random draws, so they give the same verdict on
 * each run.
 */
#include "platform/core/integer_hash.h"

#include <array>
#include <bit>
#include <set>

#include <gtest/gtest.h>

namespace foldwick {
namespace {

// Pinned values: the jitter of a given mimble must look the same on every build.
TEST(IntegerHashTest, GivesTheSameValuesEverywhere) {
    // Zero maps to itself in mix(), which is why of() is checked separately below for a run of
    // zeros.
    EXPECT_EQ(IntegerHash::mix(0), 0U);
    EXPECT_EQ(IntegerHash::mix(1), 0x688990c0U);
    EXPECT_EQ(IntegerHash::of({7, 3, 90}), 0xf9cd184aU);
}

TEST(IntegerHashTest, OrderAndEveryNumberMatter) {
    const std::set<std::uint32_t> values = {IntegerHash::of({1, 2, 3}), IntegerHash::of({3, 2, 1}),
                                            IntegerHash::of({1, 2, 4}), IntegerHash::of({0, 0, 0}),
                                            IntegerHash::of({0, 0}),    IntegerHash::of({-1, 2, 3})};
    // Six distinct results show that order, sign and the number of values count: {0, 0} and {0, 0,
    // 0} must differ.
    EXPECT_EQ(values.size(), 6U);
    EXPECT_NE(IntegerHash::of({0, 0, 0}), 0U);
}

TEST(IntegerHashTest, SpreadsEvenlyOverAThousand) {
    std::array<int, 10> tenths{};
    int count = 0;
    for (int id = 0; id < 100; ++id) {
        for (int step = 0; step < 100; ++step) {
            for (int bone = 0; bone < 10; ++bone) {
                // The remainder 0 to 999 is cut into tenths, so 457 counts in tenth 4. The 100000
                // inputs should put 10000 in each, give or take 1000.
                ++tenths[(IntegerHash::of({id, step, bone}) % 1000U) / 100U];
                ++count;
            }
        }
    }
    for (std::size_t tenth = 0; tenth < tenths.size(); ++tenth) {
        EXPECT_NEAR(tenths[tenth], count / 10, count / 100) << "tenth " << tenth;
    }
}

TEST(IntegerHashTest, OneInputBitMovesAboutHalfTheOutput) {
    int flipped = 0;
    constexpr int SAMPLES = 1000;
    for (std::uint32_t value = 0; value < SAMPLES; ++value) {
        // XOR leaves a 1 for each output bit that changed; 16 of 32 is the ideal average.
        flipped += std::popcount(IntegerHash::mix(value) ^ IntegerHash::mix(value ^ 1U));
    }
    EXPECT_NEAR(static_cast<double>(flipped) / SAMPLES, 16.0, 1.0);
}

}  // namespace
}  // namespace foldwick
