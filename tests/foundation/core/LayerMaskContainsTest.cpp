/*
 * Checks that a layer mask is read as 32 bits, one for each layer, and that a missing object
 * raises an error. The mask -1 has every bit set and 0 has none.
 */
#include "foundation/core/LayerMaskContains.h"

#include <gtest/gtest.h>

#include <climits>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class LayerMaskContainsTest : public EngineFixture {};

TEST_F(LayerMaskContainsTest, TestsTheBitOfTheObjectsLayer) {
    auto object = MakeObject();
    for (int layer = 0; layer < 32; ++layer) {
        object->SetLayer(layer);
        EXPECT_TRUE(LayerMaskContains(object, -1)) << layer;
        EXPECT_FALSE(LayerMaskContains(object, 0)) << layer;
        // The top bit is the sign bit of the mask.
        EXPECT_EQ(LayerMaskContains(object, INT_MIN), layer == 31) << layer;
        // Bits 1 and 3 are set (2 + 8 = 10), so just those two layers match.
        EXPECT_EQ(LayerMaskContains(object, 0b1010), layer == 1 || layer == 3) << layer;
    }
}

TEST_F(LayerMaskContainsTest, AMissingObjectIsANullReference) {
    EXPECT_THROW(LayerMaskContains(Ref<GameObject>(), -1), NullReferenceError);
    auto gone = MakeObject();
    // The reference outlives its object, and must count as missing just like an empty one.
    Object::DestroyImmediate(gone.Get());
    EXPECT_THROW(LayerMaskContains(gone, -1), NullReferenceError);
}

}  // namespace
}  // namespace corvane::testing
