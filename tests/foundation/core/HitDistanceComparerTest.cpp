/*
 * Checks the ordering of raycast hits by distance, first pair by pair and then as the predicate of
 * a sort. NaN ranks below every number, even negative infinity, and equals another NaN. That gives
 * sorting the consistent order it requires, which a plain less-than does not give once NaN is
 * present.
 */
#include "foundation/core/HitDistanceComparer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace corvane::testing {
namespace {

using platform::RaycastHit;

RaycastHit At(float distance) {
    RaycastHit hit;
    hit.distance = distance;
    return hit;
}

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(HitDistanceComparerTest, ComparesLikeFloatCompareTo) {
    struct Case {
        float a, b;
        int expected;
    };
    const Case cases[] = {
        {1.0f, 2.0f, -1}, {2.0f, 1.0f, 1},   {1.5f, 1.5f, 0},  {kNaN, 1.0f, -1}, {1.0f, kNaN, 1},
        {kNaN, kNaN, 0},  {kNaN, -kInf, -1}, {0.0f, -0.0f, 0}, {kInf, 3.0f, 1},
    };
    const HitDistanceComparer comparer;
    for (const Case& c : cases) {
        EXPECT_EQ(comparer.Compare(At(c.a), At(c.b)), c.expected) << c.a << " vs " << c.b;
    }
}

TEST(HitDistanceComparerTest, SortsABufferWithNaNFirst) {
    std::vector<RaycastHit> hits;
    for (float d : {3.0f, kNaN, 1.0f, 2.0f, kNaN, 0.5f, 7.0f, kNaN, 4.0f, 1.0f, 6.0f, 5.0f, kNaN, 0.25f, 9.0f, 8.0f,
                    kNaN, 2.5f}) {
        hits.push_back(At(d));
    }
    std::sort(hits.begin(), hits.end(), HitDistanceComparer());

    // Five of the 18 distances are NaN, so indices 0 to 4 hold them and index 5 is the smallest
    // number. This has to hold first, because the next check compares with a plain less-than.
    ASSERT_TRUE(
        std::all_of(hits.begin(), hits.begin() + 5, [](const RaycastHit& h) { return std::isnan(h.distance); }));
    EXPECT_TRUE(std::is_sorted(hits.begin() + 5, hits.end(),
                               [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; }));
    EXPECT_EQ(hits[5].distance, 0.25f);
    EXPECT_EQ(hits.back().distance, 9.0f);
}

}  // namespace
}  // namespace corvane::testing
