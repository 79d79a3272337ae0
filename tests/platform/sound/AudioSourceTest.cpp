/*
 * Checks that one-shot clips are recorded when the source can play and are refused with a log
 * entry otherwise.
 */
#include "platform/sound/AudioSource.h"

#include <gtest/gtest.h>

#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

class AudioSourceTest : public EngineFixture {};

TEST_F(AudioSourceTest, PlayOneShotRecordsClipsOfAPlayingSourceOnly) {
    const auto click = AudioClip::Create("Click");
    const auto source = MakeComponent<AudioSource>("Menu");

    source->PlayOneShot(click);
    source->PlayOneShot(click);
    EXPECT_EQ(source->PlayedOneShots().size(), 2u);

    source->PlayOneShot(Ref<AudioClip>());
    EXPECT_TRUE(log().Contains(LogType::Error, "null AudioClip"));

    // The source is blocked in two separate ways, first by itself and then through its object.
    // Each attempt logs one warning and adds no clip; the null clip above counted as an error.
    source->SetEnabled(false);
    source->PlayOneShot(click);
    source->SetEnabled(true);
    source->gameObject()->SetActive(false);
    source->PlayOneShot(click);
    EXPECT_EQ(log().Count(LogType::Warning), 2);
    EXPECT_EQ(source->PlayedOneShots().size(), 2u);

    source->gameObject()->SetActive(true);
    const auto copy = Instantiate(source->gameObject())->GetComponent<AudioSource>();
    EXPECT_TRUE(copy->PlayedOneShots().empty()) << "a copy has played nothing";
}

}  // namespace
}  // namespace corvane::testing
