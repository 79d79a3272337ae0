/*
 * Exercises the value types through which game code names a sound event, a switch state or a
 * parameter, and the checked casts of callback data. A reference is built from names, posting or
 * setting through it acts on an object made by the fixture, and SoundTestView then shows what was
 * recorded. A reference without a name throws when used, while an event name missing from the bank
 * only yields an invalid playing id.
 */
#include <gtest/gtest.h>

#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundEngine.h"
#include "platform/sound/SoundEvent.h"
#include "platform/sound/SoundRtpc.h"
#include "platform/sound/SoundSwitch.h"
#include "platform/sound/SoundTestView.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class SoundReferenceTest : public EngineFixture {};

TEST_F(SoundReferenceTest, EventReferencePostsByIdWithItsFlags) {
    const std::uint32_t id = SoundBank::RegisterEvent("Play_Door", 50);
    const SoundEvent door("Play_Door");
    const auto object = MakeObject("Door");
    EXPECT_TRUE(door.IsValid());
    EXPECT_EQ(door.Name(), "Play_Door");
    EXPECT_EQ(door.Id(), id);

    bool ended = false;
    const PlayingId plain = door.Post(object);
    const PlayingId tracked =
        door.Post(object, SoundCallbackType::kEndOfEvent,
                  [&ended](const SoundCookie&, std::uint32_t, const SoundCallbackInfo&) { ended = true; });
    EXPECT_NE(plain, kInvalidPlayingId);
    EXPECT_NE(tracked, kInvalidPlayingId);
    // Stops the test if the count is wrong, because the next lines index the second post.
    ASSERT_EQ(SoundTestView::Posts().size(), 2u);
    EXPECT_EQ(SoundTestView::Posts()[1].eventName, "Play_Door");
    EXPECT_EQ(SoundTestView::Posts()[1].flags, SoundCallbackType::kEndOfEvent);
    // The handler writes to a local through a reference, so the event has to end before this scope
    // closes.
    TickSeconds(0.05f);
    EXPECT_TRUE(ended);

    EXPECT_EQ(SoundEvent("Play_Unknown").Post(object), kInvalidPlayingId) << "valid reference, not in the bank";
}

TEST_F(SoundReferenceTest, EmptyReferencesAreInvalidAndUsingThemIsANullReference) {
    const auto object = MakeObject();
    EXPECT_FALSE(SoundEvent().IsValid());
    EXPECT_FALSE(SoundEvent("").IsValid());
    EXPECT_FALSE(SoundSwitch().IsValid());
    EXPECT_FALSE(SoundRtpc().IsValid());
    EXPECT_THROW(SoundEvent().Post(object), NullReferenceError);
    EXPECT_THROW(SoundEvent().Post(object, SoundCallbackType::kEndOfEvent, nullptr), NullReferenceError);
    EXPECT_THROW(SoundSwitch().SetValue(object), NullReferenceError);
    EXPECT_THROW(SoundRtpc().SetValue(object, 1.0f), NullReferenceError);
    EXPECT_THROW(SoundRtpc().SetGlobalValue(1.0f), NullReferenceError);
    // The refused posts above must throw before anything is recorded.
    EXPECT_TRUE(SoundTestView::Posts().empty());
}

TEST_F(SoundReferenceTest, SwitchAndParameterReferencesSetTheirValues) {
    const auto object = MakeObject();
    const SoundSwitch stone("Surface", "Stone");
    const SoundRtpc volume("Volume");
    EXPECT_EQ(stone.GroupName(), "Surface");
    EXPECT_EQ(stone.Name(), "Stone");

    stone.SetValue(object);
    volume.SetValue(object, 0.3f);
    volume.SetGlobalValue(0.8f);
    EXPECT_EQ(SoundTestView::Switch("Surface", object), "Stone");
    // Exact comparison works as long as the float is stored unchanged. Object and global values
    // are kept apart: the later 0.8 leaves the object's 0.3 alone.
    EXPECT_EQ(SoundTestView::Rtpc("Volume", object), 0.3f);
    EXPECT_EQ(SoundTestView::GlobalRtpc("Volume"), 0.8f);

    // A group holds one state per object, so Wood replaces Stone.
    SoundSwitch("Surface", "Wood").SetValue(object);
    EXPECT_EQ(SoundTestView::Switch("Surface", object), "Wood");
}

TEST_F(SoundReferenceTest, CallbackInfoCastsAreChecked) {
    const SoundEventCallbackInfo info;
    const SoundCallbackInfo& base = info;
    // Equal addresses show that the cast refers to the same object and makes no copy.
    EXPECT_EQ(&base.As<SoundEventCallbackInfo>(), &info);

    class OtherInfo : public SoundCallbackInfo {};
    const OtherInfo other;
    // Both types share the base, so only a check at run time can tell them apart.
    EXPECT_THROW(static_cast<const SoundCallbackInfo&>(other).As<SoundEventCallbackInfo>(), InvalidCastError);
    EXPECT_FALSE(SoundCookie().HasValue());
    EXPECT_FALSE(SoundCookie(nullptr).HasValue());
    EXPECT_THROW(SoundCookie().As<int>(), InvalidCastError);
}

}  // namespace
}  // namespace corvane::testing
