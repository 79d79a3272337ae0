/*
 * Checks that SpawnEventSound posts its sound when the respawnable it refers to raises its
 * despawning event. AddSound attaches and configures the component, the tests raise the event by
 * hand or let a Respawner do it, and SoundTestView shows what was posted and on which object.
 */
#include "player/spawning/SpawnEventSound.h"

#include <gtest/gtest.h>

#include "foundation/levels/LevelStarted.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundTestView.h"
#include "player/spawning/Respawner.h"
#include "tests/player/spawning/RespawnTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace corvane {
namespace {

using namespace corvane::platform;
using testing::TestRespawnable;

class SpawnEventSoundTest : public testing::EngineFixture {
protected:
    SpawnEventSoundTest() { SoundBank::RegisterEvent("Play_Respawn", 100); }

    // Set up while inactive, as content arrives, then activated.
    Ref<SpawnEventSound> AddSound(const Ref<GameObject>& object, const Ref<TestRespawnable>& respawnable) {
        // Puts back the earlier state instead of forcing the object active, so an object that came
        // in inactive stays so.
        const bool wasActive = object->activeSelf();
        object->SetActive(false);
        auto sound = object->AddComponent<SpawnEventSound>();
        sound->respawnable = Ref<IRespawnable>(respawnable);
        sound->sound = SoundEvent("Play_Respawn");
        object->SetActive(wasActive);
        return sound;
    }
};

TEST_F(SpawnEventSoundTest, PostsOnItsOwnObjectWhileEnabled) {
    auto respawnable = MakeComponent<TestRespawnable>("Box");
    auto speaker = MakeObject("Speaker");
    auto sound = AddSound(speaker, respawnable);

    respawnable->despawning.Raise(*respawnable);
    // The post belongs to the speaker that carries the sound, not to the box that raised the
    // event.
    EXPECT_EQ(SoundTestView::PostedOn(speaker), (std::vector<std::string>{"Play_Respawn"}));

    sound->SetEnabled(false);
    respawnable->despawning.Raise(*respawnable);
    EXPECT_EQ(SoundTestView::Posts().size(), 1u);
}

TEST_F(SpawnEventSoundTest, DisablingAfterTheRespawnableIsGoneIsHarmless) {
    auto respawnable = MakeComponent<TestRespawnable>("Box");
    auto sound = AddSound(MakeObject("Speaker"), respawnable);
    // Takes away the event's owner first, so disabling the sound has to cope with a respawnable
    // that no longer exists.
    DestroyImmediate(respawnable->gameObject());

    sound->SetEnabled(false);

    EXPECT_EQ(log().Count(LogType::Exception), 0);
    EXPECT_EQ(log().Count(LogType::Error), 0);
}

TEST_F(SpawnEventSoundTest, EachCopyOfATemplateSoundsWhenTheRespawnerReplacesIt) {
    auto templateObject = MakeObject("Box");
    auto templateRespawnable = templateObject->AddComponent<TestRespawnable>();
    AddSound(templateObject, templateRespawnable);
    auto respawner = MakeComponent<Respawner>("Respawner");
    respawner->template_ = Ref<IRespawnable>(templateRespawnable);

    respawner->OnLevelStarted(LevelStarted());
    auto* first = dynamic_cast<TestRespawnable*>(respawner->current.Get());
    ASSERT_NE(first, nullptr);
    // Kept before the replacement, because the copy is despawned by the next signal and its posts
    // are looked up by object.
    const Ref<GameObject> firstObject = first->gameObject();
    EXPECT_TRUE(SoundTestView::Posts().empty());

    respawner->Receive(true);

    // A post on the first copy means that its sound listens to the copy's own respawnable,
    // although AddSound was given the template's. The total of one shows that the template and the
    // new copy stay silent.
    EXPECT_EQ(SoundTestView::PostedOn(firstObject), (std::vector<std::string>{"Play_Respawn"}));
    EXPECT_EQ(SoundTestView::Posts().size(), 1u);
}

}  // namespace
}  // namespace corvane
