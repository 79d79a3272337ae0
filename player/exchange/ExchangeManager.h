#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/ResetOnCopy.h"
#include "player/exchange/ExchangeOperation.h"
#include "player/exchange/ExchangePair.h"
#include "player/exchange/ExchangeReturnRequest.h"
#include "player/exchange/ExchangeableRef.h"

namespace corvane {

// Turns requested pairs into running exchanges and hosts their coroutines. Once a frame it cancels operations
// that lost an object, collects completed ones (queuing their reverse when asked), drops requests that can no
// longer run, counts return delays down in scaled time and starts every waiting request whose objects are free.
// No object ever takes part in two running operations. The operations' routines run on the manager, so when it
// is disabled, deactivated or destroyed it cancels the running ones: their objects are told and recover.
class ExchangeManager : public platform::Behaviour {
public:
    static constexpr const char* kLogPrefix = "[Exchange] ";
    static constexpr const char* kRefusedText = "Refused an invalid exchange request.";
    static constexpr const char* kQueuedFormat = "Queued {0}.";
    static constexpr const char* kReturnFormat = "Return queued for {0}.";
    static constexpr const char* kStartingFormat = "Starting {0}.";
    static constexpr const char* kCancelText = "Cancelled an exchange that lost an object.";
    static constexpr const char* kStoppedText = "Cancelled a running exchange: the exchange system stopped.";
    static constexpr const char* kDropText = "Dropped an exchange request that is no longer valid.";

    ExchangeManager() = default;

    // Raised inside Enqueue after a request was accepted.
    platform::Event<> RequestQueued;

    // Configuration.
    bool logEnabled = true;
    float returnDelay = 10.0f;  // seconds of scaled time

    // An invalid request is dropped (its OnDropped runs) with the refusal line; a valid one is queued. A null
    // request raises an argument-null error.
    void Enqueue(const std::shared_ptr<ExchangePair>& request);
    // True while an operation that has not been collected yet has the object as A or B; queued requests do not
    // count.
    bool IsExchanging(const ExchangeableRef& object) const;
    std::shared_ptr<ExchangeOperation> StartOperation(const std::shared_ptr<ExchangePair>& request);
    // A gated information line with the manager as context.
    void Log(const std::string& message) const;

    void Update() override;
    void OnDisable() override;

    const std::vector<std::shared_ptr<ExchangePair>>& pending() const { return runtime_->pending; }
    const std::vector<std::shared_ptr<ExchangeReturnRequest>>& returns() const { return runtime_->returns; }
    const std::vector<std::shared_ptr<ExchangeOperation>>& running() const { return runtime_->running; }

private:
    void CancelDead();
    // Completed operations, and those cancelled from outside, leave the running list.
    // Takes the completed operations out of the running list and queues the returns they ask for.
    void CollectCompleted();
    template <class Request>
    void PruneInvalid(std::vector<std::shared_ptr<Request>>& queue);
    void TickReturns();
    template <class Request>
    void StartReady(std::vector<std::shared_ptr<Request>>& queue);
    bool SharesObject(const ExchangePair& request) const;
    void LogPair(const char* format, const ExchangePair& pair) const;

    // What the component sets while it runs; a copy starts from these defaults.
    struct Runtime {
        std::vector<std::shared_ptr<ExchangeReturnRequest>> returns{};
        std::vector<std::shared_ptr<ExchangePair>> pending{};
        std::vector<std::shared_ptr<ExchangeOperation>> running{};
    };
    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
