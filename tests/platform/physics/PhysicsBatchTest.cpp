/*
 * Checks that ray and sphere queries run as job batches give the same answers as single queries
 * and fit in with the job system. Commands go into one native array and hits come back in another,
 * with a fixed number of result slots for each command. Results may be read only after Complete on
 * the handle that ScheduleBatch returns. The fixture builds one scene that the tests share: a row
 * of boxes with a trigger in front of the first.
 */
#include "platform/physics/RaycastCommand.h"

#include <gtest/gtest.h>

#include "platform/jobs/JobSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SpherecastCommand.h"
#include "tests/platform/physics/PhysicsScene.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using platform::Allocator;
using platform::NativeArray;
using platform::QueryParameters;
using platform::QueryTriggerInteraction;
using platform::RaycastCommand;
using platform::RaycastHit;
using platform::SpherecastCommand;
using platform::Vector3;

// A row of boxes along z every 2 m, and a trigger in front of them.
class PhysicsBatchTest : public EngineFixture {
protected:
    PhysicsBatchTest() {
        // The boxes stand side by side at x = 0 to 7, all centred on z = 10. Each is 0.5 wide,
        // which leaves gaps of 0.5 between them and puts their near faces at z = 9.75.
        for (int i = 0; i < 8; ++i) {
            MakeBox("Box" + std::to_string(i), {static_cast<float>(i), 0, 10}, {0.5f, 0.5f, 0.5f});
        }
        MakeBox("Trigger", {0, 0, 5}, {0.5f, 0.5f, 0.5f})->SetIsTrigger(true);
    }
};

TEST_F(PhysicsBatchTest, RaycastCommandsMatchSingleRaycasts) {
    // Two more than there are boxes: index 8 passes beside the row and index 9 gets no direction.
    const int count = 10;
    NativeArray<RaycastCommand> commands(count, Allocator::TempJob);
    NativeArray<RaycastHit> results(count, Allocator::TempJob);
    for (int i = 0; i < count; ++i) {
        // Alternating the setting shows that each command keeps its own parameters. Command 0 uses
        // the global setting and so reports the trigger at z = 5, not the box behind it.
        const auto interaction = i % 2 == 0 ? QueryTriggerInteraction::UseGlobal : QueryTriggerInteraction::Ignore;
        commands[i] = RaycastCommand({static_cast<float>(i), 0, 0}, {0, 0, 1}, QueryParameters(-1, false, interaction));
    }
    commands[9].direction = Vector3::zero();
    RaycastCommand::ScheduleBatch(commands, results, 1).Complete();
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        RaycastHit single;
        // The single query takes its values from the same command, so it serves as the expected
        // result for that slot, misses included.
        const bool any = platform::Physics::Raycast(commands[i].from, commands[i].direction, single,
                                                    commands[i].distance, -1, commands[i].queryParameters.hitTriggers);
        ASSERT_EQ(static_cast<bool>(results[i].collider()), any);
        if (any) {
            EXPECT_EQ(results[i].collider(), single.collider());
            EXPECT_EQ(results[i].distance, single.distance);
        }
    }
    EXPECT_EQ(results[0].collider()->name(), "Trigger");
    EXPECT_EQ(results[8].collider(), nullptr) << "beyond the row";
    EXPECT_EQ(results[9].collider(), nullptr) << "zero direction";
}

TEST_F(PhysicsBatchTest, SpherecastCommandsWaitForTheirDependencyAndFillEverySlot) {
    NativeArray<SpherecastCommand> commands(2, Allocator::TempJob);
    // Two commands with up to two hits each need four slots: command 0 owns 0 and 1, command 1
    // owns 2 and 3.
    NativeArray<RaycastHit> results(4, Allocator::TempJob);
    // A leftover value that the batch has to overwrite, since command 0 hits only one box.
    results[1].distance = 99.0f;
    // The dependency writes the commands; the batch must read them only after it ran.
    auto fill = platform::ScheduleParallelFor(2, 1, [commands](int i) {
        commands[i] = SpherecastCommand({0.6f * static_cast<float>(i), 0, 0}, 0.2f, {0, 0, 1},
                                        QueryParameters(-1, false, QueryTriggerInteraction::Ignore));
    });
    SpherecastCommand::ScheduleBatch(commands, results, 1, 2, fill).Complete();
    EXPECT_EQ(results[0].collider()->name(), "Box0");
    // The distance is how far the sphere's centre travels: to the near face at 9.75, less the
    // radius.
    EXPECT_NEAR(results[0].distance, 9.75f - 0.2f, 1e-4f);
    EXPECT_EQ(results[1].collider(), nullptr);
    EXPECT_EQ(results[1].distance, 0.0f) << "unused slots are cleared";
    // Between two boxes 1 m apart the 0.2 sphere at x = 0.6 grazes Box1's face edge at x = 0.75.
    ASSERT_TRUE(results[2].collider());
    // The sphere covers x from 0.4 to 0.8. Box0 ends at 0.25, so Box1, which starts at 0.75, is
    // the only one in its way.
    EXPECT_EQ(results[2].collider()->name(), "Box1");
}

TEST_F(PhysicsBatchTest, BadSizesThrowAndTheWorldCompletesBatchesBeforeItChanges) {
    NativeArray<RaycastCommand> commands(4, Allocator::TempJob);
    NativeArray<RaycastHit> results(4, Allocator::TempJob);
    // Four commands with two hits each would need eight result slots, and there are four. Zero
    // hits per command is refused as well.
    EXPECT_THROW(RaycastCommand::ScheduleBatch(commands, results, 1, 2), platform::ArgumentError);
    EXPECT_THROW(RaycastCommand::ScheduleBatch(commands, results, 1, 0), platform::ArgumentError);

    for (int i = 0; i < 4; ++i) {
        commands[i] = RaycastCommand({0, 0, 0}, {0, 0, 1}, QueryParameters());
    }
    // The handle is deliberately not completed here. Adding a collider and syncing changes the
    // world the jobs read, so the sync has to finish the batch first, and IsCompleted is asked
    // before the test calls Complete itself.
    auto handle = RaycastCommand::ScheduleBatch(commands, results, 1);
    platform::GameObject::Create("Late")->AddComponent<platform::BoxCollider>();
    platform::Physics::SyncTransforms();
    EXPECT_TRUE(handle.IsCompleted());
    handle.Complete();
}

}  // namespace
}  // namespace corvane::testing
