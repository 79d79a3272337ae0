/*
 * Checks the components that look up a key in a table and play the particle system listed beside
 * it. The outcomes differ by what is missing: an unlisted key is ignored, a missing key logs a
 * warning, and a missing target raises an error. The table pairs keys and targets by position.
 */
#include "foundation/events/ParticleReactions.h"

#include <gtest/gtest.h>

#include "foundation/events/ReactionKey.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/core/ScriptableObject.h"
#include "platform/render/ParticleSystem.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class ParticleReactionTest : public EngineFixture {
protected:
    // Automatic play is switched off and the system is stopped and cleared, so a system found
    // playing later was started by the reaction.
    Ref<ParticleSystem> MakeParticles(const std::string& name, const Ref<GameObject>& parent = {}) {
        auto particles = MakeObject(name, parent)->AddComponent<ParticleSystem>();
        particles->main().playOnAwake = false;
        particles->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
        return particles;
    }

    Ref<ReactionKey> hit = ScriptableObject::CreateInstance<ReactionKey>("Hit");
    // Shares its name with the other key on purpose: keys match by identity, not by name.
    Ref<ReactionKey> miss = ScriptableObject::CreateInstance<ReactionKey>("Hit");
    Ref<ParticleReaction> reaction = MakeComponent<ParticleReaction>("Reaction");
};

TEST_F(ParticleReactionTest, PlaysTheFirstEntryOfTheKeyWithItsChildren) {
    auto first = MakeParticles("First");
    auto child = MakeParticles("Child", first->gameObject());
    auto second = MakeParticles("Second");
    // The key is listed twice, and only its first entry plays. The child is not in the table; it
    // plays because its parent does.
    reaction->reactionTable = ParticleReaction::Table({hit, hit}, {first, second});

    reaction->React(hit);

    EXPECT_TRUE(first->isPlaying());
    EXPECT_TRUE(child->isPlaying());
    EXPECT_FALSE(second->isPlaying());
}

TEST_F(ParticleReactionTest, KeyNotInTheTableDoesNothingSilently) {
    auto particles = MakeParticles("Particles");
    reaction->reactionTable = ParticleReaction::Table({hit}, {particles});

    reaction->React(miss);  // same content, another asset

    EXPECT_FALSE(particles->isPlaying());
    EXPECT_EQ(log().Count(LogType::Warning), 0);
}

TEST_F(ParticleReactionTest, MissingKeyWarnsOnceAndPlaysNothing) {
    auto particles = MakeParticles("Particles");
    auto named = MakeComponent<NamedParticleReaction>("Named");
    named->reactionTable = NamedParticleReaction::Table({"burst"}, {particles});
    reaction->reactionTable = ParticleReaction::Table({hit}, {particles});

    reaction->React(Ref<ReactionKey>());
    // The destroyed key is still in the table, yet it is treated as missing and not looked up.
    DestroyImmediate(hit);
    reaction->React(hit);
    named->React("");

    // One warning for each of the three calls: a null key, a destroyed key and the call on the
    // named reaction.
    EXPECT_EQ(log().Count(LogType::Warning), 3);
    EXPECT_TRUE(log().Contains(LogType::Warning, ParticleReaction::kMissingKeyWarning));
    EXPECT_FALSE(particles->isPlaying());
}

TEST_F(ParticleReactionTest, EmptyOrDestroyedTargetIsAnError) {
    auto gone = MakeParticles("Gone");
    // Both keys are valid here and only the targets are bad. The first was never set and the
    // second is destroyed after the table is built, and each raises its own kind of error.
    reaction->reactionTable = ParticleReaction::Table({hit, miss}, {Ref<ParticleSystem>(), gone});
    DestroyImmediate(gone);

    EXPECT_THROW(reaction->React(hit), NullReferenceError);
    EXPECT_THROW(reaction->React(miss), MissingReferenceError);
}

}  // namespace
}  // namespace corvane::testing
