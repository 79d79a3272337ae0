/*
 * Runs an ExchangeOperation over two TestExchangeable components, A and B, that record each call
 * they receive with its frame and value. The tests start an operation, advance frames until it
 * leaves Running, then read those recordings to check the phase order prepare, move, finish and
 * the values passed along. They also hold the operation to its state rules: Start needs Idle,
 * Cancel needs Running, and a refused call throws and leaves the state as it was. The rest covers
 * lost partners, failed phases, ownership and pair overlap.
 */
#include "player/exchange/ExchangeOperation.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "player/exchange/ExchangePair.h"
#include "player/exchange/ExchangeReturnRequest.h"
#include "tests/player/exchange/TestExchangeable.h"
#include "tests/support/EngineFixture.h"

namespace corvane::testing {
namespace {

using namespace platform;

// Adds nothing to Behaviour; it gives the operation a plain component of its own, separate from
// the two objects being exchanged.
class Host : public Behaviour {};

class ExchangeOperationTest : public EngineFixture {
protected:
    Ref<Host> host = MakeComponent<Host>("host");
    Ref<TestExchangeable> a = MakeComponent<TestExchangeable>("A");
    Ref<TestExchangeable> b = MakeComponent<TestExchangeable>("B");

    std::shared_ptr<ExchangeOperation> Make(bool returnsAfterDelay = false) {
        return std::make_shared<ExchangeOperation>(a, b, returnsAfterDelay, host);
    }
    // Ticks until the operation leaves the running state; the number of frames it took.
    int RunToEnd(const ExchangeOperation& operation, int limit = 100) {
        int frames = 0;
        // The frame limit turns an operation that hangs into a failed state check in the caller
        // instead of an endless loop.
        while (operation.State() == ExchangeOperationState::Running && frames < limit) {
            Tick();
            ++frames;
        }
        return frames;
    }
};

// The target is the partner's position plus the partner's offset minus the object's own. For A
// that is y = 0 - 1 + 0.5 = -0.5, for B it is 0 - 0.5 + 1 = 0.5. Finish receives the object's own
// offset minus its partner's, so A gets -0.5 + 1 = 0.5 and B gets -0.5.
TEST_F(ExchangeOperationTest, EachUndersideLandsWhereThePartnersWas) {
    a->position = {0, 0, 0};
    a->offset = {0, -0.5f, 0};
    b->position = {4, 0, 0};
    b->offset = {0, -1, 0};
    auto operation = Make(true);

    operation->Start();
    EXPECT_EQ(operation->State(), ExchangeOperationState::Running);
    RunToEnd(*operation);

    ASSERT_EQ(operation->State(), ExchangeOperationState::Completed);
    EXPECT_EQ(a->First("move").value, Vector3(4, -0.5f, 0));
    EXPECT_EQ(b->First("move").value, Vector3(0, 0.5f, 0));
    EXPECT_EQ(a->First("finish").value, Vector3(0, 0.5f, 0));
    EXPECT_EQ(b->First("finish").value, Vector3(0, -0.5f, 0));
    for (const auto* object : {a.Get(), b.Get()}) {
        EXPECT_EQ(object->What(),
                  (std::vector<std::string>{"prepare", "prepared", "move", "moved", "finish", "finished"}));
    }
    // A completed operation keeps its pair and flag for the manager, but no routine.
    EXPECT_TRUE(operation->A() == ExchangeableRef(a));
    EXPECT_TRUE(operation->returnsAfterDelay());
    EXPECT_FALSE(operation->runRoutine());
    EXPECT_FALSE(operation->routineA());
    EXPECT_FALSE(operation->routineB());
}

TEST_F(ExchangeOperationTest, TheSlowerObjectDecidesWhenTheNextPhaseBeginsAndPositionsAreReadAfterPreparing) {
    // A is the slower one to prepare and B the slower one to move, so each object has to wait for
    // the other once.
    a->prepareFrames = 3;
    b->prepareFrames = 1;
    b->moveFrames = 4;
    a->position = {0, 0, 0};
    b->position = {10, 0, 0};
    // A rises by 2 during its prepare. Had the operation read positions at Start, B would be sent
    // to y = 0 and not to 2.
    a->shiftWhilePreparing = {0, 2, 0};
    auto operation = Make();

    operation->Start();
    RunToEnd(*operation);

    const int aPrepared = a->First("prepared").frame;
    EXPECT_GT(aPrepared, b->First("prepared").frame);
    EXPECT_GE(a->First("move").frame, aPrepared);
    EXPECT_EQ(a->First("move").frame, b->First("move").frame);
    EXPECT_GE(a->First("finish").frame, b->First("moved").frame);
    EXPECT_EQ(a->First("finish").frame, b->First("finish").frame);
    // B goes where A stood after its prepare moved it.
    EXPECT_EQ(b->First("move").value, Vector3(0, 2, 0));
}

// One pass per phase on the same two objects, so the recordings are cleared first and the cancel
// counts belong to one pass.
TEST_F(ExchangeOperationTest, CancellingInAnyPhaseStopsEverythingAndTellsBothObjects) {
    struct Case {
        const char* phase;  // the call that shows the phase has begun
    };
    for (const Case& c : {Case{"prepare"}, Case{"move"}, Case{"finish"}}) {
        SCOPED_TRACE(c.phase);
        a->calls.clear();
        b->calls.clear();
        // Three frames per phase keep A busy long enough for the loop below to stop while the
        // phase is still running.
        a->prepareFrames = a->moveFrames = a->finishFrames = 3;
        auto operation = Make(true);
        operation->Start();
        while (a->Count(c.phase) == 0) {
            Tick();
        }
        // The handles are copied before Cancel because the operation drops its own; the copies
        // show that the coroutines really stopped and were not just forgotten.
        const CoroutineHandle run = operation->runRoutine();
        const CoroutineHandle routineA = operation->routineA();
        const CoroutineHandle routineB = operation->routineB();

        operation->Cancel();

        EXPECT_EQ(operation->State(), ExchangeOperationState::Cancelled);
        EXPECT_FALSE(run.IsRunning());
        EXPECT_FALSE(routineA.IsRunning());
        EXPECT_FALSE(routineB.IsRunning());
        EXPECT_FALSE(operation->runRoutine());
        EXPECT_EQ(a->Count("cancel"), 1);
        EXPECT_EQ(b->Count("cancel"), 1);
        // Ten more frames without a new call prove that no leftover routine still drives A.
        const auto callsAtCancel = a->calls.size();
        Tick(10);
        EXPECT_EQ(a->calls.size(), callsAtCancel);
        // Cancelled is a final state here: a second Cancel throws like one from Idle and changes
        // nothing.
        EXPECT_THROW(operation->Cancel(), Exception);
        EXPECT_EQ(operation->State(), ExchangeOperationState::Cancelled);
    }
}

TEST_F(ExchangeOperationTest, StartAndCancelOnlyInTheirStatesWithAGeneralError) {
    auto operation = Make();
    try {
        operation->Cancel();
        // Without this line a call that failed to throw would skip the catch block and pass
        // unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        // The catch clause would also accept a derived class, so the exact type is compared
        // separately.
        EXPECT_EQ(typeid(error), typeid(Exception));
        EXPECT_STREQ(error.what(), "Cannot cancel the exchange operation: it must be Running, but it is Idle.");
    }
    EXPECT_EQ(operation->State(), ExchangeOperationState::Idle);

    operation->Start();
    EXPECT_THROW(operation->Start(), Exception);
    EXPECT_EQ(operation->State(), ExchangeOperationState::Running);
    RunToEnd(*operation);
    try {
        operation->Start();
        ADD_FAILURE() << "no error";
    } catch (const Exception& error) {
        EXPECT_STREQ(error.what(), "Cannot start the exchange operation: it must be Idle, but it is Completed.");
    }
    EXPECT_EQ(operation->State(), ExchangeOperationState::Completed);
}

TEST_F(ExchangeOperationTest, ANotifiedSurvivorOnlyWhenThePartnerIsGone) {
    auto operation = Make();
    operation->Start();
    Tick();
    // Immediate destruction makes B invalid before Cancel runs, with no frame between in which the
    // operation could react. Cancel must then notify A and skip B.
    Object::DestroyImmediate(b.Get());
    EXPECT_FALSE(operation->BothAlive());

    operation->Cancel();
    EXPECT_EQ(a->Count("cancel"), 1);
    EXPECT_EQ(operation->State(), ExchangeOperationState::Cancelled);
}

TEST_F(ExchangeOperationTest, AFailedPhaseEndsItsWaitSoTheOperationDoesNotHang) {
    // The exception from A's prepare is logged and counts as the end of that wait, so the later
    // phases still run and the state becomes Completed, not Cancelled.
    a->failPrepare = true;
    auto operation = Make();
    operation->Start();
    const int frames = RunToEnd(*operation);

    EXPECT_EQ(operation->State(), ExchangeOperationState::Completed);
    EXPECT_LT(frames, 100);
    EXPECT_TRUE(log().Contains(LogType::Exception, "prepare failed"));
}

TEST_F(ExchangeOperationTest, TheRunningRoutineKeepsTheOperationAlive) {
    auto operation = Make();
    std::weak_ptr<ExchangeOperation> watch = operation;
    operation->Start();
    // This drops the test's one strong reference. The running coroutine must hold another until it
    // ends, after which the weak pointer expires.
    operation.reset();
    ASSERT_FALSE(watch.expired());
    Tick(10);
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(a->Count("finished"), 1);
}

TEST_F(ExchangeOperationTest, ReturnRequestsAndOverlapsUseTheSameObjects) {
    auto c = MakeComponent<TestExchangeable>("C");
    auto operation = Make();
    const auto back = operation->CreateReturnRequest(2.5f);
    EXPECT_TRUE(back->A == ExchangeableRef(a));
    EXPECT_TRUE(back->B == ExchangeableRef(b));
    EXPECT_EQ(back->RemainingSeconds(), 2.5f);

    // The shared object stands on the other side of the pair in both cases, so overlap must not
    // depend on which side an object is on.
    EXPECT_TRUE(operation->Overlaps(ExchangePair(c, a)));
    EXPECT_TRUE(operation->Overlaps(ExchangePair(b, c)));
    EXPECT_FALSE(operation->Overlaps(ExchangePair(c, c)));
    EXPECT_TRUE(operation->Involves(b));
    EXPECT_FALSE(operation->Involves(c));
}

}  // namespace
}  // namespace corvane::testing
