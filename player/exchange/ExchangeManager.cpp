#include "player/exchange/ExchangeManager.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/Time.h"
#include "platform/system/Format.h"
#include "player/exchange/EnumerableExtensions.h"

namespace corvane {

using namespace corvane::platform;

void ExchangeManager::Enqueue(const std::shared_ptr<ExchangePair>& request) {
    if (!request) {
        throw ArgumentNullError("request");
    }
    if (!request->IsValid()) {
        request->NotifyDropped();
        Log(kRefusedText);
        return;
    }
    LogPair(kQueuedFormat, *request);
    runtime_->pending.push_back(request);
    RequestQueued.Raise();
}

bool ExchangeManager::IsExchanging(const ExchangeableRef& object) const {
    for (const auto& operation : runtime_->running) {
        if (operation->Involves(object)) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<ExchangeOperation> ExchangeManager::StartOperation(const std::shared_ptr<ExchangePair>& request) {
    if (!request) {
        throw ArgumentNullError("request");
    }
    LogPair(kStartingFormat, *request);
    auto operation = request->CreateOperation(Ref<Behaviour>(this));
    operation->Start();
    return operation;
}

void ExchangeManager::Log(const std::string& message) const {
    if (logEnabled) {
        Debug::Log(kLogPrefix + message, this);
    }
}

void ExchangeManager::LogPair(const char* format, const ExchangePair& pair) const {
    if (!logEnabled) {
        return;
    }
    Log(Format(format, pair));
}

void ExchangeManager::Update() {
    CancelDead();
    CollectCompleted();
    PruneInvalid(runtime_->pending);
    PruneInvalid(runtime_->returns);
    TickReturns();
    StartReady(runtime_->pending);
    StartReady(runtime_->returns);
}

void ExchangeManager::OnDisable() {
    // Cancelling can reach objects' handlers, so work on a taken list.
    const auto operations = std::exchange(runtime_->running, {});
    for (const auto& operation : operations) {
        if (operation->State() == ExchangeOperationState::Running) {
            Log(kStoppedText);
            operation->Cancel();
        }
    }
}

void ExchangeManager::CancelDead() {
    // Nothing called from here adds to or removes from the running list, so the index stays valid.
    for (std::size_t i = runtime_->running.size(); i-- > 0;) {
        const auto operation = runtime_->running[i];
        // A completed operation is left to the collection: cancelling it would raise, and keep raising every
        // frame, because only running operations can be cancelled.
        if (operation->State() != ExchangeOperationState::Running || operation->BothAlive()) {
            continue;
        }
        Log(kCancelText);
        operation->Cancel();
        runtime_->running.erase(runtime_->running.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ExchangeManager::CollectCompleted() {
    auto& running = runtime_->running;
    std::erase_if(running,
                  [](const auto& operation) { return operation->State() == ExchangeOperationState::Cancelled; });
    // One pass takes the completed operations out, in their order; their returns are queued once they are out.
    const auto completed = std::stable_partition(running.begin(), running.end(), [](const auto& operation) {
        return operation->State() != ExchangeOperationState::Completed;
    });
    if (completed == running.end()) {
        return;
    }
    const std::vector<std::shared_ptr<ExchangeOperation>> collected(std::make_move_iterator(completed),
                                                                    std::make_move_iterator(running.end()));
    running.erase(completed, running.end());
    for (const auto& operation : collected) {
        if (!operation->returnsAfterDelay()) {
            continue;
        }
        auto request = operation->CreateReturnRequest(returnDelay);
        LogPair(kReturnFormat, *request);
        runtime_->returns.push_back(std::move(request));
    }
}

template <class Request>
void ExchangeManager::PruneInvalid(std::vector<std::shared_ptr<Request>>& queue) {
    for (std::size_t i = queue.size(); i-- > 0;) {
        const auto request = queue[i];
        if (request->IsValid()) {
            continue;
        }
        Log(kDropText);
        request->NotifyDropped();
        // The drop callback can at most enqueue, which appends: the entry is still at its index.
        queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void ExchangeManager::TickReturns() {
    const float deltaTime = Time::deltaTime();
    for (const auto& request : runtime_->returns) {
        request->Tick(deltaTime);
    }
}

template <class Request>
void ExchangeManager::StartReady(std::vector<std::shared_ptr<Request>>& queue) {
    // Started requests leave the queue after the pass: a start may enqueue, which appends to it.
    std::vector<std::shared_ptr<ExchangePair>> started;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const std::shared_ptr<ExchangePair> request = queue[i];
        if (SharesObject(*request) || !request->IsReady()) {
            continue;
        }
        started.push_back(request);
        // Running at once, so later requests of this pass, and the returns after the pending, see it busy.
        runtime_->running.push_back(StartOperation(request));
    }
    EnumerableExtensions::RemoveEach(queue, started);
}

bool ExchangeManager::SharesObject(const ExchangePair& request) const {
    for (const auto& operation : runtime_->running) {
        if (operation->Overlaps(request)) {
            return true;
        }
    }
    return false;
}

}  // namespace corvane
