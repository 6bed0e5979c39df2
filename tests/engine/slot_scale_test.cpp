#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

#include "base/RoundValue.h"
#include "engine/SlotScale.h"

namespace varnox {
namespace {

// The same sum in extended precision: what every slot value has always been.
int ExtendedPrecision(int position, int lo, int hi) {
    const long double span = static_cast<long double>(hi) - lo;
    return RoundScaled(static_cast<long double>(position) * span / FullScale + lo);
}

TEST(ScaleToSlot, LandsWhereThePositionPointsRoundingHalfAwayFromZero) {
    struct Case {
        int position, lo, hi, value;
    };
    const Case cases[] = {
        {0, 0, 128, 0},           {50000, 0, 128, 64},      {100000, 0, 128, 128}, {25000, -100, 100, -50},
        {75000, -100, 100, 50},   {1, 0, 16383, 0},         {99999, 0, 16383, 16383},
        {50000, -1, 0, -1},       // -0.5 rounds away from zero
        {50000, 7, 7, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScaleToSlot(c.position, c.lo, c.hi), c.value) << c.position << " on " << c.lo << ":" << c.hi;
    }
}

// Every position of many slots, the widest and the narrowest among them, and positions beyond
// the travel: the fast sum gives exactly the value extended precision gives.
TEST(ScaleToSlot, GivesWhatExtendedPrecisionGivesForEveryPosition) {
    std::vector<std::pair<int, int>> slots = {
        {0, 128},     {0, 127},     {0, 1},       {0, 2},      {0, 3},         {5, 6},        {0, 100},
        {1, 99},      {0, 255},     {0, 16383},   {0, 16384},  {-8192, 8191},  {-64, 63},     {-1, 1},
        {0, 32767},   {-32768, 32767}, {-32768, 0}, {-32768, -32767}, {32766, 32767}, {12345, 23456},
    };
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> bound(-32768, 32767);
    for (int i = 0; i < 80; ++i) {
        int lo = bound(random), hi = bound(random);
        if (hi < lo) std::swap(lo, hi);
        slots.emplace_back(lo, hi);
    }
    const int beyond[] = {-2000000000, -100000, -1, 100001, 250000, 2000000000};
    for (const auto& [lo, hi] : slots) {
        int differing = 0;
        for (int position = 0; position <= FullScale; ++position) {
            if (ScaleToSlot(position, lo, hi) != ExtendedPrecision(position, lo, hi)) ++differing;
        }
        for (int position : beyond) {
            if (ScaleToSlot(position, lo, hi) != ExtendedPrecision(position, lo, hi)) ++differing;
        }
        EXPECT_EQ(differing, 0) << "slot " << lo << ":" << hi;
    }
}

}  // namespace
}  // namespace varnox
