/*
 * Checks that activating an object with a SelfRemover destroys that object only if its removeSelf
 * flag is set.
 */
#include "player/spawning/SelfRemover.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;

using SelfRemoverTest = testing::EngineFixture;

TEST_F(SelfRemoverTest, RemovesItsObjectOnSetUpOnlyWhenAsked) {
    for (const bool removeSelf : {true, false}) {
        auto object = MakeObject("Editor Helper");
        // Stays inactive until removeSelf is assigned, so the set-up on activation sees the chosen
        // value.
        object->SetActive(false);
        object->AddComponent<SelfRemover>()->removeSelf = removeSelf;
        object->SetActive(true);
        Tick();
        EXPECT_EQ(static_cast<bool>(object), !removeSelf) << "removeSelf " << removeSelf;
    }
}

}  // namespace
}  // namespace corvane
