/*
 * Checks a scene reference that pairs an asset with an optional path. Name, equality, hash and
 * IsSet are driven by the path alone, while the asset only adds to the text form. An absent path
 * and an empty one are different values, although neither counts as set.
 */
#include "foundation/utilities/SceneReference.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_set>

#include "platform/core/Errors.h"
#include "platform/core/ScriptableObject.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SceneReferenceTest : public EngineFixture {};

TEST_F(SceneReferenceTest, NameIsTheFileNameWithoutExtension) {
    // Both slash styles separate folders, and only the last extension is removed:
    // "Intro.scene.unity" becomes "Intro.scene", and the dot in the folder "v1.2" is ignored.
    const std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> cases = {
        {"Assets/Scenes/Level 1.unity", "Level 1"},
        {"Assets\\Scenes\\Menu.unity", "Menu"},
        {"Loading", "Loading"},
        {"Assets/Scenes/v1.2/Intro.scene.unity", "Intro.scene"},
        {"", ""},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [path, name] : cases) {
        EXPECT_EQ((SceneReference{{}, path}.Name()), name) << path.value_or("<null>");
    }
    // The explicit length of 16 keeps the embedded null character; without it the string would end
    // at "Assets/a" and raise no error.
    EXPECT_THROW(SceneReference({}, std::string("Assets/a\0b.unity", 16)).Name(), ArgumentError);
}

TEST_F(SceneReferenceTest, EqualityAndHashFollowThePathOnly) {
    auto a = ScriptableObject::CreateInstance<ScriptableObject>("A");
    auto b = ScriptableObject::CreateInstance<ScriptableObject>("B");
    const SceneReference first{a, "Assets/Level.unity"};
    const SceneReference second{b, "Assets/Level.unity"};
    EXPECT_EQ(first, second);
    EXPECT_EQ(first.GetHashCode(), second.GetHashCode());
    // The same asset does not help: paths are compared with case.
    EXPECT_FALSE(first == (SceneReference{a, "assets/level.unity"}));
    EXPECT_EQ(SceneReference(), SceneReference());
    EXPECT_FALSE(SceneReference() == (SceneReference{{}, ""}));
    EXPECT_EQ((std::unordered_set<SceneReference>{first, second}.size()), 1u);

    // Two default references compare equal, yet they cannot be hashed, so one must not be used as
    // an unordered_set key.
    EXPECT_THROW(SceneReference().GetHashCode(), NullReferenceError);
    EXPECT_FALSE(SceneReference().IsSet());
    EXPECT_FALSE((SceneReference{{}, ""}).IsSet());
    EXPECT_TRUE(first.IsSet());
}

TEST_F(SceneReferenceTest, TextJoinsNamePathAndAsset) {
    auto asset = ScriptableObject::CreateInstance<ScriptableObject>("Level");
    EXPECT_EQ((SceneReference{asset, "Assets/Level.unity"}).ToString(),
              "Level @ Assets/Level.unity | Level (ScriptableObject)");
    // Absent parts become empty text while the separators stay.
    EXPECT_EQ(SceneReference().ToString(), " @  | ");
}

}  // namespace
}  // namespace corvane::testing
