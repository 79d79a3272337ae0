/*
 * Runs the demo's content frame by frame and checks what the first level shows and says. The
 * fixture points persistent data at the test's own path and records the
 * VoiceLinePlayer::LineStarted calls. The test samples the highlight material and the overlay's
 * alpha after each tick, keeps the peaks, and judges them with the recorded lines and the log once
 * the run is over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "foundation/voice/VoiceLinePlayer.h"
#include "host/demo/DemoContent.h"
#include "host/demo/DemoLevels.h"
#include "platform/system/Application.h"
#include "presentation/effects/FadeVolumeReceiver.h"
#include "presentation/effects/HighlightVisual.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane::testing {
namespace {

using namespace platform;

class DemoPresentationTest : public EngineFixture {
protected:
    DemoPresentationTest() { Application::SetPersistentDataPath(dataPath().string()); }

    EventRecorder<std::string> lines{VoiceLinePlayer::LineStarted};
};

TEST_F(DemoPresentationTest, TheFirstLevelWelcomesThePlayerLightsTheBeaconAndTintsTheOverlayBeforeTheExit) {
    demo::BuildDemoContent(engine());
    float brightestBeacon = 0.0f;
    float strongestTint = 0.0f;
    // The peaks are kept over all 768 ticks because both effects may have faded, or their objects
    // gone, by the last one.
    for (int frame = 0; frame < 12 * 64; ++frame) {
        Tick();
        // Looked up again each frame: the object may not exist yet, or may have gone with its
        // scene.
        if (const auto highlight = engine().FindObjectOfType<HighlightVisual>()) {
            brightestBeacon =
                std::max(brightestBeacon, highlight->HighlightMaterial()->GetFloat(HighlightVisual::FloatPropertyId()));
        }
        if (const auto receiver = engine().FindObjectOfType<FadeVolumeReceiver>()) {
            strongestTint = std::max(strongestTint, receiver->Overlay->color().a);
        }
    }
    // The chapter's other lines (the first level's prompt, the second level's) come and go around it.
    EXPECT_EQ(std::count(lines.Calls().begin(), lines.Calls().end(), std::make_tuple(std::string(demo::kWelcomeLine))),
              1);
    EXPECT_EQ(brightestBeacon, 1.0f);
    EXPECT_GT(strongestTint, 0.0f);
    EXPECT_EQ(log().Count(LogType::Error) + log().Count(LogType::Exception), 0);
}

}  // namespace
}  // namespace corvane::testing
