#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "platform/content/AsyncOperationHandle.h"

namespace corvane {

// Tracks the content operations of one table load and calls back when every registered one has completed.
// The operations hold the tracker, so it lives as long as any of them.
class PendingTableLoads : public std::enable_shared_from_this<PendingTableLoads> {
public:
    explicit PendingTableLoads(std::function<void()> completed) : completed_(std::move(completed)) {}

    // The operation's flag closes in its completion handlers, after those added before this call: an
    // operation started from one of them registers before the flag closes, so the callback does not run
    // while work is still pending. Handlers added earlier may release the handle.
    template <class T>
    void Register(const platform::AsyncOperationHandle<T>& operation) {
        const std::size_t index = flags_.size();
        flags_.push_back(false);
        auto self = shared_from_this();
        operation.Completed().Add(self.get(), [self, index](const platform::AsyncOperationHandle<T>&) {
            self->flags_[index] = true;
            self->CheckDone();
        });
    }
    // Calls back (when set) once every flag is closed.
    void CheckDone() const;

private:
    std::vector<bool> flags_;
    std::function<void()> completed_;
};

}  // namespace corvane
