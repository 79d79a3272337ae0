/*
 * Carries one swap through its prepare, move and finish phases as a coroutine on the host. Start
 * launches Run, which keeps the current phase's handles in the operation, where Cancel finds them
 * to stop. The state goes from Idle to Running, then to Completed by Run or to Cancelled by Cancel
 * or the destructor; nothing leads back to Idle.
 */
#include "player/exchange/ExchangeOperation.h"

#include <exception>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "player/exchange/ExchangeReturnRequest.h"

namespace corvane {

using namespace corvane::platform;

namespace {
std::string StateError(const char* action, ExchangeOperationState required, ExchangeOperationState current) {
    return std::string("Cannot ") + action + " the exchange operation: it must be " + ToString(required) +
           std::string(", but it is ") + ToString(current) + ".";
}
}  // namespace

ExchangeOperation::ExchangeOperation(ExchangeableRef a, ExchangeableRef b, bool returnsAfterDelay, Ref<Behaviour> host)
    : returnsAfterDelay_(returnsAfterDelay), host_(std::move(host)), a_(std::move(a)), b_(std::move(b)) {}

void ExchangeOperation::Start() {
    if (state_ != ExchangeOperationState::Idle) {
        throw Exception(StateError("start", ExchangeOperationState::Idle, state_));
    }
    // Set before the launch, because the routine runs at once up to its first wait; set
    // afterwards, it could overwrite a state the routine had already reached.
    state_ = ExchangeOperationState::Running;
    CoroutineHandle handle = host_->StartCoroutine(Run(shared_from_this()));
    // The routine has already run to its first wait; keep its handle only while it can still be stopped.
    if (state_ == ExchangeOperationState::Running) {
        runRoutine_ = std::move(handle);
    }
}

void ExchangeOperation::Cancel() {
    if (state_ != ExchangeOperationState::Running) {
        throw Exception(StateError("cancel", ExchangeOperationState::Running, state_));
    }
    // Stopping the run routine releases its hold on this operation.
    const auto keepAlive = weak_from_this().lock();
    for (const CoroutineHandle* handle : {&runRoutine_, &routineA_, &routineB_}) {
        if (*handle) {
            host_->StopCoroutine(*handle);
        }
    }
    TellSurvivors();
    ClearRoutines();
    state_ = ExchangeOperationState::Cancelled;
}

ExchangeOperation::~ExchangeOperation() {
    if (state_ != ExchangeOperationState::Running) {
        return;
    }
    state_ = ExchangeOperationState::Cancelled;
    // A destructor must not throw: a failing object's cancel is logged as any routine's failure would be.
    try {
        TellSurvivors();
    } catch (const std::exception& error) {
        Debug::LogException(error);
    }
}

void ExchangeOperation::TellSurvivors() {
    if (a_.IsAlive()) {
        a_->CancelExchange();
    }
    // B is checked only after A was told, so a B destroyed by A's handler is skipped.
    if (b_.IsAlive()) {
        b_->CancelExchange();
    }
}

std::shared_ptr<ExchangeReturnRequest> ExchangeOperation::CreateReturnRequest(float seconds) const {
    // The pair keeps its order, since swapping the same two again undoes the swap.
    return std::make_shared<ExchangeReturnRequest>(a_, b_, seconds);
}

void ExchangeOperation::ClearRoutines() {
    runRoutine_ = CoroutineHandle();
    routineA_ = CoroutineHandle();
    routineB_ = CoroutineHandle();
}

Coroutine ExchangeOperation::Run(std::shared_ptr<ExchangeOperation> self) {
    ExchangeOperation& op = *self;
    const Ref<Behaviour>& host = op.host_;

    // Both are started before either is awaited, so phases of 1 and 3 seconds take 3 together, not
    // 4.
    op.routineA_ = host->StartCoroutine(op.a_->Prepare());
    op.routineB_ = host->StartCoroutine(op.b_->Prepare());
    co_await op.routineA_;
    co_await op.routineB_;

    // Read once, after both prepare phases.
    const Vector3 offsetA = op.a_->ArrivalOffset();
    const Vector3 offsetB = op.b_->ArrivalOffset();
    // With heights of -1 for offsetA, -0.25 for offsetB and 5 for B, deltaB is 0.75 and A goes to
    // 5.75; its own offset then leads to 4.75, the level B's offset marked before.
    const Vector3 deltaA = offsetA - offsetB;
    const Vector3 deltaB = offsetB - offsetA;
    // Both positions are taken before either move starts; read later, the second target would
    // follow an object already under way.
    const Vector3 positionB = op.b_->ExchangePosition();
    const Vector3 positionA = op.a_->ExchangePosition();

    op.routineA_ = host->StartCoroutine(op.a_->MoveTo(positionB + deltaB));
    op.routineB_ = host->StartCoroutine(op.b_->MoveTo(positionA + deltaA));
    co_await op.routineA_;
    co_await op.routineB_;

    op.routineA_ = host->StartCoroutine(op.a_->Finish(deltaA));
    op.routineB_ = host->StartCoroutine(op.b_->Finish(deltaB));
    co_await op.routineA_;
    co_await op.routineB_;

    op.ClearRoutines();
    op.state_ = ExchangeOperationState::Completed;
}

}  // namespace corvane
