#pragma once

#include <functional>

#include "platform/core/Coroutine.h"
#include "platform/core/Subscription.h"

namespace corvane {

// A wait that keeps waiting while its flag is set.
class FlagWait : public platform::CustomYieldInstruction {
public:
    bool Waiting = true;
    bool keepWaiting() override { return Waiting; }
};

// Waits for the first call of a handler it subscribes at construction. The subscription ends at that call, or
// with the wait itself when the waiting routine is dropped first (a later callback then reaches nothing).
// Await it as a shared pointer; it must stay where it was made.
class WaitForCallback : public FlagWait {
public:
    // Adds the given handler to the source and returns its place there.
    using Subscribe = std::function<platform::Subscription(std::function<void()>)>;

    explicit WaitForCallback(const Subscribe& subscribe);
    WaitForCallback(const WaitForCallback&) = delete;
    WaitForCallback& operator=(const WaitForCallback&) = delete;

    // The completion handler: stops waiting and leaves the source.
    virtual void OnCallback();

private:
    platform::Subscription subscription_;
};

}  // namespace corvane
