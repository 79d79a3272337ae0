#pragma once

#include <functional>
#include <memory>
#include <utility>

#include "foundation/voice/VoiceLinePlayer.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/MonotonicClock.h"
#include "platform/core/Time.h"
#include "platform/sound/SoundBank.h"
#include "platform/sound/SoundEvent.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/SoundSupport.h"

namespace corvane::testing {

// Hosts routines the tests start and notes the frame each one finished in.
class RoutineHost : public platform::Behaviour {
public:
    // Awaits the wait, then notes the frame.
    platform::Coroutine Await(std::shared_ptr<platform::CustomYieldInstruction> wait) {
        co_await std::move(wait);
        finishedFrame = platform::Time::frameCount();
    }
    platform::Coroutine AwaitRoutine(platform::Coroutine routine) {
        co_await std::move(routine);
        finishedFrame = platform::Time::frameCount();
    }

    long long finishedFrame = -1;
    bool Finished() const { return finishedFrame >= 0; }
};

// An engine with a narrator, 100 ms and endless voice lines, a monotonic clock that follows the ticked real
// time, and a routine host.
class StepFixture : public EngineFixture {
protected:
    StepFixture() {
        narrator = MakeNarrator({{"VO_Short", 100}, {"VO_Endless", platform::SoundBank::kEndless}});
        platform::MonotonicClock::SetSource([] { return static_cast<double>(platform::Time::realtimeSinceStartup()); });
        host = MakeComponent<RoutineHost>("Host");
    }

    long long Frame() const { return platform::Time::frameCount(); }

    platform::Ref<VoiceLinePlayer> narrator;
    platform::Ref<RoutineHost> host;
    platform::SoundEvent shortLine{"VO_Short"};
    platform::SoundEvent endlessLine{"VO_Endless"};
    platform::SoundEvent invalidLine;
};

}  // namespace corvane::testing
