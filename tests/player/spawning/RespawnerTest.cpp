/*
 * Exercises Respawner through its two entry points, OnLevelStarted and Receive, and follows what
 * happens mainly through one shared journal. The fixture builds a respawner with a listener on a
 * child object, a template with a listener of its own, and a selection that reaches the respawner
 * in the LevelStarted message. Each spawn copies the template, so the order of journal lines shows
 * when listeners start, when the old copy is announced and despawned, and when it leaves the
 * selection. Tests that need another kind of template replace template_ before the first call to
 * the respawner.
 */
#include "player/spawning/Respawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "foundation/levels/LevelStarted.h"
#include "platform/core/Debug.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "tests/player/spawning/RespawnTestTypes.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/EventRecorder.h"

namespace corvane {
namespace {

using namespace corvane::platform;
using testing::SelectableRespawnable;
using testing::TestRespawnable;
using testing::TestRespawnListener;

class RespawnerTest : public testing::EngineFixture {
protected:
    RespawnerTest() {
        auto respawnerObject = MakeObject("Respawner");
        respawnerObject->transform()->SetPosition(Vector3(1.0f, 2.0f, 3.0f));
        respawner = respawnerObject->AddComponent<Respawner>();
        // The listener sits on a child object, so its journal lines show that the respawner also
        // reaches listeners below itself.
        auto ownListener = MakeObject("Lid", respawnerObject)->AddComponent<TestRespawnListener>();
        ownListener->label = "respawner";
        ownListener->journal = journal;

        auto templateObject = MakeObject("Box");
        templateRespawnable = templateObject->AddComponent<TestRespawnable>();
        // Replaces the component's own journal before a copy is made, so the copies write into the
        // list that the tests read.
        templateRespawnable->journal = journal;
        auto copyListener = templateObject->AddComponent<TestRespawnListener>();
        copyListener->label = "copy";
        copyListener->journal = journal;
        respawner->template_ = Ref<IRespawnable>(templateRespawnable);

        selection = MakeComponent<TrackedObjectSet>("Selection");
        message.Selection = selection;
    }

    // Null when there is no current copy, and also when the copy is of another type, such as
    // SelectableRespawnable.
    TestRespawnable* Current() const { return dynamic_cast<TestRespawnable*>(respawner->current.Get()); }
    // The trailing space in the prefix matters: it matches "despawn 12" but neither "despawning
    // current" nor the bare "despawn" that SelectableRespawnable writes.
    int Despawns() const {
        return static_cast<int>(std::count_if(journal->begin(), journal->end(),
                                              [](const std::string& line) { return line.starts_with("despawn "); }));
    }

    testing::Journal journal = std::make_shared<std::vector<std::string>>();
    Ref<Respawner> respawner;
    Ref<TestRespawnable> templateRespawnable;
    Ref<TrackedObjectSet> selection;
    LevelStarted message;
};

TEST_F(RespawnerTest, LevelStartHidesTheTemplateAndSpawnsAnActiveCopyAfterStartingEveryListener) {
    testing::EventRecorder<Ref<GameObject>> spawned(respawner->Spawned);
    respawner->spawnRotation = Vector3(0.0f, 90.0f, 0.0f);

    respawner->OnLevelStarted(message);

    EXPECT_EQ(respawner->trackedSet, selection);
    EXPECT_FALSE(templateRespawnable->gameObject()->activeSelf());
    TestRespawnable* copy = Current();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, templateRespawnable.Get());
    EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
    // The position comes from the respawner's own transform, while the yaw below comes from
    // spawnRotation.
    EXPECT_EQ(copy->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(copy->transform()->rotation().eulerAngles().y, 90.0f, 1e-3f);
    ASSERT_EQ(spawned.Count(), 1u);
    EXPECT_EQ(std::get<0>(spawned.Last()), copy->gameObject());

    // The respawner's own listeners first, then the copy's, which starts before its object is active.
    EXPECT_EQ(*journal, (std::vector<std::string>{"respawner start active", "copy start inactive"}));
    // Each listener waits for one frame after its start line, so a single tick brings both "done"
    // lines, in the order the routines were started.
    Tick();
    EXPECT_EQ(*journal, (std::vector<std::string>{"respawner start active", "copy start inactive", "respawner done",
                                                  "copy done"}));
}

TEST_F(RespawnerTest, WithoutRespawnOnStartOnlyTrueSignalsSpawnAndEachReplacesTheLastCopy) {
    testing::EventRecorder<Ref<GameObject>> spawned(respawner->Spawned);
    respawner->respawnOnStart = false;

    respawner->OnLevelStarted(message);
    // Turning off respawnOnStart holds back only the copy; the template is hidden at level start
    // all the same.
    EXPECT_FALSE(templateRespawnable->gameObject()->activeSelf());
    EXPECT_EQ(Current(), nullptr);

    respawner->Receive(false);
    EXPECT_EQ(spawned.Count(), 0u);

    respawner->Receive(true);
    Ref<TestRespawnable> first(Current());
    ASSERT_TRUE(first);
    // TestRespawnable never raises this event itself, so a line written here shows that the
    // respawner raised it. Comparing with Current() shows that the old copy is still the current
    // one at that moment.
    first->despawning.Add(this, [this](IRespawnable& despawned) {
        journal->push_back(std::string("despawning ") + (&despawned == Current() ? "current" : "other"));
    });
    journal->clear();

    respawner->Receive(true);
    EXPECT_EQ(spawned.Count(), 2u);
    // Only a lower bound, because the listeners' start lines for the new copy follow the two lines
    // checked here.
    ASSERT_GE(journal->size(), 2u);
    EXPECT_EQ((*journal)[0], "despawning current");
    EXPECT_EQ((*journal)[1], "despawn " + std::to_string(first->GetInstanceID()));
    EXPECT_NE(Current(), first.Get());

    respawner->Receive(true);
    // The journal was cleared after the first spawn, so the two despawns are those of the first
    // and second copies; the third is still alive.
    EXPECT_EQ(Despawns(), 2);
    EXPECT_EQ(spawned.Count(), 3u);
}

TEST_F(RespawnerTest, ACopyDestroyedMeanwhileIsNotDespawnedAgain) {
    respawner->OnLevelStarted(message);
    // Destroys the object without going through Despawn, so the journal gets no line and the
    // respawner must notice by itself that its copy is gone.
    DestroyImmediate(Current()->gameObject());

    respawner->Receive(true);

    EXPECT_EQ(Despawns(), 0);
    ASSERT_NE(Current(), nullptr);
    EXPECT_TRUE(Current()->gameObject()->activeInHierarchy());
}

TEST_F(RespawnerTest, ASelectedCopyLeavesTheSelectionBeforeItDespawns) {
    auto templateObject = MakeObject("Crate");
    auto selectable = templateObject->AddComponent<SelectableRespawnable>();
    selectable->journal = journal;
    respawner->template_ = Ref<IRespawnable>(selectable);
    // Writes into the same journal as the copy, which makes the order of removal and despawning
    // visible.
    selection->Removed.Add(this, [this](TrackedObjectSet::MemberView) { journal->push_back("removed"); });

    respawner->OnLevelStarted(message);
    auto* copy = dynamic_cast<SelectableRespawnable*>(respawner->current.Get());
    ASSERT_NE(copy, nullptr);
    ASSERT_TRUE(selection->TryAdd(ExchangeableRef(*copy), RaycastHit()));
    journal->clear();

    respawner->Receive(true);

    // The crate carries no listener, so after the old copy's removal and despawn only the
    // respawner's own listener adds a line.
    EXPECT_EQ(*journal, (std::vector<std::string>{"removed", "despawn", "respawner start active"}));
    EXPECT_EQ(selection->Count(), 0);
    EXPECT_EQ(copy->Count("cleared"), 1);
}

// OnLevelStarted is not called here, so the respawner has been given no selection. The second
// signal must still despawn the first copy, which is of a selectable type, and spawn the next one.
TEST_F(RespawnerTest, SignalsBeforeTheLevelStartReplaceASelectableCopyWithoutASelection) {
    auto selectable = MakeObject("Crate")->AddComponent<SelectableRespawnable>();
    selectable->journal = journal;
    respawner->template_ = Ref<IRespawnable>(selectable);

    respawner->Receive(true);
    respawner->Receive(true);

    EXPECT_EQ(*journal, (std::vector<std::string>{"respawner start active", "despawn", "respawner start active"}));
    EXPECT_NE(respawner->current.Get(), nullptr);
}

// Implements the interface without being a Behaviour, so there is no game object that could be
// copied.
class PlainRespawnable : public IRespawnable {
public:
    Event<IRespawnable&>& Despawning() override { return despawning; }
    void Despawn() override {}
    Event<IRespawnable&> despawning;
};

TEST_F(RespawnerTest, ATemplateThatIsNotAComponentLogsAnErrorAndSpawnsNothing) {
    const InterfaceRef<IRespawnable> templates[] = {
        InterfaceRef<IRespawnable>(),
        InterfaceRef<IRespawnable>(std::make_shared<PlainRespawnable>()),
    };
    for (const auto& invalid : templates) {
        respawner->template_ = invalid;
        testing::EventRecorder<Ref<GameObject>> spawned(respawner->Spawned);
        // The log keeps growing across the loop, so each pass compares with its own starting
        // count: the level start and the signal together add two errors.
        const int errorsBefore = log().Count(LogType::Error);

        respawner->OnLevelStarted(message);
        respawner->Receive(true);

        EXPECT_EQ(log().Count(LogType::Error), errorsBefore + 2);
        EXPECT_TRUE(log().Contains(LogType::Error, Respawner::kTemplateError));
        EXPECT_EQ(spawned.Count(), 0u);
        EXPECT_EQ(respawner->current.Get(), nullptr);
    }
    // The fixture's box was replaced as template before the first call, so nothing has hidden it.
    EXPECT_TRUE(templateRespawnable->gameObject()->activeSelf());
}

}  // namespace
}  // namespace corvane
