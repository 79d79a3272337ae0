/*
 * Exercises the audio host and two components that turn events into sounds, reading results back
 * from a recording view of the sound engine. The fixture registers the event names, each test
 * builds its components and steps frames, and the recorded posts are compared in order. The host
 * is reached through static calls, so a test that needs one must make it first. Start events, stop
 * events and the removal of finished one-shots show up only after a tick, whereas a one-shot is
 * posted inside the call.
 */
#include "foundation/audio/AudioHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/content/SceneManager.h"
#include "platform/core/Errors.h"
#include "platform/core/Instantiate.h"
#include "platform/render/VisualEffect.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "player/exchange/ExchangeableObject.h"
#include "presentation/audio/SoundEventPlayer.h"
#include "presentation/audio/VfxOutputEventSound.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {
namespace {

using namespace platform;

using Names = std::vector<std::string>;

class AudioHostTest : public EngineFixture {
protected:
    // A name must be in the bank before it is posted, because the engine refuses unknown events
    // and hands back the invalid id. An event used by a new test needs its entry here.
    AudioHostTest() {
        for (const char* name :
             {"Amb_Start", "Music_Start", "Amb_Stop", "Music_Stop", "Select", "Deselect", "Deselect_Tail", "Spark"}) {
            SoundBank::RegisterEvent(name, 0);
        }
        // 1/64 s frames: a 50 ms one-shot ends in the sound step of the fourth frame after its post.
        SoundBank::RegisterEvent("Exit_Chime", 50);
    }

    // The four events are assigned before the first tick, since that tick is when the host posts
    // its start events.
    Ref<AudioHost> MakeHost() {
        auto made = MakeComponent<AudioHost>("Audio");
        made->FirstStartEvent = SoundEvent("Amb_Start");
        made->SecondStartEvent = SoundEvent("Music_Start");
        made->FirstStopEvent = SoundEvent("Amb_Stop");
        made->SecondStopEvent = SoundEvent("Music_Stop");
        return made;
    }
};

TEST_F(AudioHostTest, StartPostsTheStartEventsAndDestroyPostsTheStopEvents) {
    const Ref<AudioHost> host = MakeHost();
    EXPECT_TRUE(SoundTestView::Posts().empty());
    Tick();
    EXPECT_EQ(SoundTestView::PostedOn(host->gameObject()), (Names{"Amb_Start", "Music_Start"}));
    EXPECT_EQ(AudioHost::Instance(), host);

    // The destroy is deferred, so the stop events appear only after the next tick. The host's
    // object is gone by then, so the check reads the whole list of posts and not those of one
    // object.
    Destroy(host->gameObject());
    Tick();
    EXPECT_EQ(PostedEvents(), (Names{"Amb_Start", "Music_Start", "Amb_Stop", "Music_Stop"}));
    EXPECT_FALSE(AudioHost::Instance());
}

TEST_F(AudioHostTest, AOneShotPlaysOnAChildOfTheHostThatTheEventsEndRemoves) {
    const Ref<AudioHost> host = MakeHost();
    host->transform()->SetPosition({5, 0, 0});
    Tick();
    // Drops the two start posts, so that index 0 below is the one-shot's own post.
    SoundTestView::ClearPosts();

    const PlayingId id = AudioHost::PlayOneShot(SoundEvent("Exit_Chime"));

    ASSERT_EQ(host->transform()->childCount(), 1);
    const Ref<GameObject> oneShot = host->transform()->GetChild(0)->gameObject();
    EXPECT_EQ(oneShot->name(), "OneShot Exit_Chime");
    // Local values are kept: the object sits at the host.
    EXPECT_EQ(oneShot->transform()->position(), Vector3(5, 0, 0));
    ASSERT_EQ(SoundTestView::Posts().size(), 1u);
    EXPECT_EQ(SoundTestView::Posts()[0].playingId, id);
    EXPECT_EQ(SoundTestView::Posts()[0].gameObject, oneShot);
    EXPECT_EQ(SoundTestView::Posts()[0].flags, SoundCallbackType::kEndOfEvent);

    // A callback of another kind leaves the object.
    AudioHost::OnOneShotEnded(SoundCookie(oneShot), 0x8, SoundEventCallbackInfo{});
    // 50 ms is 3.2 frames of 1/64 s: after three frames (46.9 ms) the object must still be there,
    // and the fourth (62.5 ms) ends the event and removes it.
    Tick(3);
    EXPECT_TRUE(oneShot);
    Tick();
    EXPECT_FALSE(oneShot);
    EXPECT_EQ(host->transform()->childCount(), 0);
}

TEST_F(AudioHostTest, OneShotFailuresLeaveNoObjectBehind) {
    // With no host in the scene, both static calls raise an error and do not quietly drop the
    // request.
    EXPECT_THROW(AudioHost::PlayOneShot(SoundEvent("Exit_Chime")), NullReferenceError);
    EXPECT_THROW(AudioHost::SetSwitch(SoundSwitch("Music", "Calm")), NullReferenceError);

    const Ref<AudioHost> host = MakeHost();
    Tick();
    // An empty event raises an error, while an unknown name below only returns the invalid id.
    // Neither may leave a child on the host.
    EXPECT_THROW(AudioHost::PlayOneShot(SoundEvent()), NullReferenceError);
    EXPECT_EQ(host->transform()->childCount(), 0);

    // The sound engine refuses an event it does not know: nothing would ever end it.
    EXPECT_EQ(AudioHost::PlayOneShot(SoundEvent("Not_In_Bank")), kInvalidPlayingId);
    Tick();
    EXPECT_EQ(host->transform()->childCount(), 0);
    // The host is the only root, so the refused one-shot was not left behind at the top of the
    // scene either.
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 1);

    // The callback casts its cookie back to a game object; a cookie holding a number fails that
    // cast.
    EXPECT_THROW(AudioHost::OnOneShotEnded(SoundCookie(42), SoundCallbackType::kEndOfEvent, SoundEventCallbackInfo{}),
                 InvalidCastError);
}

TEST_F(AudioHostTest, SetSwitchSetsTheValueOnTheHostsObject) {
    const Ref<AudioHost> host = MakeHost();
    // No tick has run yet: the switch can be set before the host has posted its start events.
    AudioHost::SetSwitch(SoundSwitch("Music", "Calm"));
    EXPECT_EQ(SoundTestView::Switch("Music", host->gameObject()), "Calm");
    EXPECT_THROW(AudioHost::SetSwitch(SoundSwitch()), NullReferenceError);
}

TEST_F(AudioHostTest, SelectionSoundsFollowTheExchangeablesSelection) {
    const Ref<ExchangeableObject> prop = MakeComponent<ExchangeableObject>("Crate");
    const Ref<SoundEventPlayer> sounds = MakeObject("Sounds", prop->gameObject())->AddComponent<SoundEventPlayer>();
    sounds->FirstEvent = SoundEvent("Select");
    sounds->SecondEvent = SoundEvent("Deselect");
    sounds->FollowUpEvent = SoundEvent("Deselect_Tail");

    // Deselecting posts the second event and the follow-up, while clearing the selection posts the
    // second event alone. That gives four posts from three calls, all on the child that carries
    // the player.
    prop->OnSelected(RaycastHit{});
    prop->OnDeselected(RaycastHit{});
    prop->OnSelectionCleared();

    EXPECT_EQ(SoundTestView::PostedOn(sounds->gameObject()),
              (Names{"Select", "Deselect", "Deselect_Tail", "Deselect"}));
}

TEST_F(AudioHostTest, AnEffectsSoundOutputEventPostsTheSound) {
    const Ref<VisualEffect> effect = MakeComponent<VisualEffect>("Sparks");
    const Ref<VfxOutputEventSound> sound = effect->gameObject()->AddComponent<VfxOutputEventSound>();
    sound->Sound = SoundEvent("Spark");
    EXPECT_FALSE(sound->canExecuteInEditor());

    // Only the output event with the component's own name posts; the other name is ignored, which
    // leaves a single post.
    effect->RaiseOutputEvent(VfxOutputEventSound::kOutputEventName);
    effect->RaiseOutputEvent("OnOther");

    EXPECT_EQ(SoundTestView::PostedOn(effect->gameObject()), (Names{"Spark"}));
}

}  // namespace
}  // namespace corvane::testing
