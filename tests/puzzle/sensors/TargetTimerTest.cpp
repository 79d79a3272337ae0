/*
 * Checks that a TargetTimer keeps its sensor active for a set time and ends the period early when
 * its target respawns. StartTimer activates the sensor, watches the target's Despawning event and
 * lets updates use up the time; the end of the period, by whatever cause, deactivates the sensor
 * and removes the watch. Many checks count frames, since the period ends one update after the time
 * has run out. Listener counts on the targets show whether a watch was left behind.
 */
#include "puzzle/sensors/TargetTimer.h"

#include <gtest/gtest.h>

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "tests/puzzle/sensors/SensorFixture.h"
#include "tests/support/EventRecorder.h"
#include "tests/support/UpdateHook.h"

namespace corvane::testing {
namespace {

using platform::LogType;
using platform::Ref;
using platform::Time;
using platform::Vector3;

class TargetTimerTest : public SensorFixture {
protected:
    TargetTimerTest() {
        sensor = MakeSensor();
        // The timer shares the sensor's object and finds the sensor by itself, as Sensor is not
        // assigned here.
        timer = sensor->gameObject()->AddComponent<TargetTimer>();
        // One second is 64 default ticks, the base for the frame counts below.
        timer->Duration = 1.0f;
        first = MakeExchangeable("First");
        second = MakeExchangeable("Second");
    }

    Ref<ExchangeableObject> MakeExchangeable(const std::string& name) {
        auto object = MakeObject(name);
        auto exchangeable = object->AddComponent<ExchangeableObject>();
        exchangeable->body = object->AddComponent<platform::Rigidbody>();
        return exchangeable;
    }

    Ref<TargetSensor> sensor;
    Ref<TargetTimer> timer;
    Ref<ExchangeableObject> first;
    Ref<ExchangeableObject> second;
};

TEST_F(TargetTimerTest, ThePeriodActivatesTheSensorAndEndsAtTheFirstUpdateAfterItsDuration) {
    EXPECT_EQ(timer->Sensor, sensor);
    EventRecorder<> activated(sensor->Activated);
    EventRecorder<> deactivated(sensor->Deactivated);
    timer->StartTimer(first);
    EXPECT_TRUE(sensor->IsActive());
    EXPECT_EQ(activated.Count(), 1u);
    Tick(64);  // the time is used up in the 64th update; the period ends in the next
    EXPECT_TRUE(sensor->IsActive());
    Tick();
    EXPECT_FALSE(sensor->IsActive());
    EXPECT_EQ(deactivated.Count(), 1u);
    EXPECT_FALSE(timer->IsWatchingTarget());
    // After a timeout the timer still remembers its target although it no longer watches it; a
    // respawn, tested further down, clears both.
    EXPECT_EQ(timer->Target(), first);
    EXPECT_EQ(first->Despawning().Count(), 0u);
}

TEST_F(TargetTimerTest, LongFramesEndThePeriodOneUpdateAfterTheTimeRunsOut) {
    timer->StartTimer(first);
    // Three frames use 0.9 s, less than the duration, so the fourth is the one that passes it.
    Tick(4, 0.3f);  // 1.2 s: used up in the fourth
    EXPECT_TRUE(sensor->IsActive());
    Tick(1, 0.3f);
    EXPECT_FALSE(sensor->IsActive());
}

TEST_F(TargetTimerTest, APeriodStartedInsideAnUpdateRunsItsFullLength) {
    auto starter = MakeComponent<UpdateHook>("Starter");
    starter->action = [this] { timer->StartTimer(first); };
    int endFrame = -1;
    auto subscription = sensor->Deactivated.Subscribe([&] { endFrame = Time::frameCount(); });
    TickSeconds(2.0f);
    // The timer, made before the starter, updates first: it counts from the next frame.
    EXPECT_EQ(endFrame - starter->frame, 65);
}

TEST_F(TargetTimerTest, ARespawnOfTheTargetEndsThePeriodAtOnceAndOthersAreIgnored) {
    timer->StartTimer(first);
    timer->StartTimer(second);  // a restart moves the watch to the new target
    EXPECT_EQ(first->Despawning().Count(), 0u);
    // The restart removed the watch on the first object, so its respawn must leave the period
    // running.
    first->Despawning().Raise(*first);
    EXPECT_TRUE(sensor->IsActive());
    second->Despawning().Raise(*second);
    EXPECT_FALSE(sensor->IsActive());
    EXPECT_EQ(timer->TimeLeft(), 0.0f);
    EXPECT_FALSE(timer->Target());
    EXPECT_EQ(second->Despawning().Count(), 0u);
}

TEST_F(TargetTimerTest, ASensorActivatedWithoutATargetIsDeactivatedAtTimeout) {
    sensor->Activate();
    // No period was started, so there is no time left and the first update already deactivates the
    // sensor.
    Tick();
    EXPECT_FALSE(sensor->IsActive());
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

TEST_F(TargetTimerTest, ATimerDisabledOrDestroyedMidPeriodLeavesTheSensorInactiveAndUnhooked) {
    timer->StartTimer(first);
    timer->SetEnabled(false);
    EXPECT_FALSE(sensor->IsActive());
    EXPECT_EQ(first->Despawning().Count(), 0u);

    timer->SetEnabled(true);
    timer->StartTimer(second);
    // Destroys the component alone, so the sensor survives and can be asked whether it was left
    // active.
    platform::Object::Destroy(timer);
    Tick();
    EXPECT_FALSE(sensor->IsActive());
    EXPECT_EQ(second->Despawning().Count(), 0u);

    // Both gone together: nothing is left on the target.
    auto other = MakeSensor("Other");
    auto otherTimer = other->gameObject()->AddComponent<TargetTimer>();
    // Starts a watch on an object that outlives both components, so a listener they leave behind
    // would still be counted there.
    otherTimer->StartTimer(first);
    platform::Object::Destroy(other->gameObject());
    Tick();
    EXPECT_EQ(first->Despawning().Count(), 0u);
    EXPECT_FALSE(log().Contains(LogType::Exception, ""));
}

}  // namespace
}  // namespace corvane::testing
