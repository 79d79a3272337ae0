#pragma once

#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "player/exchange/ExchangeOperationState.h"
#include "player/exchange/ExchangePair.h"
#include "player/exchange/ExchangeableRef.h"

namespace corvane {

class ExchangeReturnRequest;

// One exchange in progress: A and B prepare side by side, then each moves so that its underside lands where
// the partner's underside was, then both finish; the slower object decides when the next phase begins for
// both. Every coroutine runs on the host (the manager). The manager starts, cancels and collects operations;
// an operation never does so itself. Hold it in a shared_ptr: its running routine keeps it alive.
class ExchangeOperation : public std::enable_shared_from_this<ExchangeOperation> {
public:
    ExchangeOperation(ExchangeableRef a, ExchangeableRef b, bool returnsAfterDelay,
                      platform::Ref<platform::Behaviour> host);
    // An operation dropped while running (its routines ended with their host) tells each surviving object, as
    // a cancel does, so that none is left half-way.
    ~ExchangeOperation();
    ExchangeOperation(const ExchangeOperation&) = delete;
    ExchangeOperation& operator=(const ExchangeOperation&) = delete;

    ExchangeOperationState State() const { return state_; }
    const ExchangeableRef& A() const { return a_; }
    const ExchangeableRef& B() const { return b_; }
    // Whether the manager reverses the pair after its return delay once the operation has completed.
    bool returnsAfterDelay() const { return returnsAfterDelay_; }

    // Only when idle: runs the exchange on the host. Otherwise raises the general error; the state is kept.
    void Start();
    // Only while running: stops the routines, tells each surviving object, and ends cancelled. Otherwise
    // raises the general error; the state is kept.
    void Cancel();

    std::shared_ptr<ExchangeReturnRequest> CreateReturnRequest(float seconds) const;
    // A or B is the pair's A or B.
    bool Overlaps(const ExchangePair& pair) const {
        return a_ == pair.A || a_ == pair.B || b_ == pair.A || b_ == pair.B;
    }
    bool Involves(const ExchangeableRef& object) const { return a_ == object || b_ == object; }
    bool BothAlive() const { return a_.IsAlive() && b_.IsAlive(); }

    // Handles of the routines while they are held (empty once the operation has ended).
    const platform::CoroutineHandle& runRoutine() const { return runRoutine_; }
    const platform::CoroutineHandle& routineA() const { return routineA_; }
    const platform::CoroutineHandle& routineB() const { return routineB_; }

private:
    // The frame holds the operation, so dropping the last outside reference cannot free it mid-exchange.
    static platform::Coroutine Run(std::shared_ptr<ExchangeOperation> self);
    void ClearRoutines();
    void TellSurvivors();

    ExchangeOperationState state_ = ExchangeOperationState::Idle;
    bool returnsAfterDelay_ = false;
    platform::Ref<platform::Behaviour> host_;
    ExchangeableRef a_;
    ExchangeableRef b_;
    platform::CoroutineHandle runRoutine_;
    platform::CoroutineHandle routineA_;
    platform::CoroutineHandle routineB_;
};

}  // namespace corvane
