#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"

namespace corvane::platform {

// One piece of content work that finishes in the content step of a later frame.
class ContentOperation {
public:
    virtual ~ContentOperation() = default;

    // Does the work that is due; true when the operation is finished and leaves the queue. Game callbacks
    // run inside, each behind Engine::Guard.
    virtual bool Step() = 0;
    virtual std::string Describe() const = 0;
    // Scene operations wait behind a scene load that is held back from activation.
    virtual bool IsSceneOperation() const { return false; }
    virtual bool HoldsSceneQueue() const { return false; }

    long long readyFrame = 0;
    int priority = 0;
    std::uint64_t sequence = 0;
    bool finished = false;
    bool warnedBlocked = false;
    // Runs when the engine shuts down with the operation still queued: drops callbacks that hold handles.
    std::function<void()> onAbandon;
};

// The content step of the frame (FramePhase::Content): queued operations become due a set number of frames
// after they were queued (one by default), and then finish in priority order (higher first, then in the order
// queued). A scene load held back from activation holds every scene operation queued after it until it has
// been activated. Per engine: Engine::Service<ContentRuntime>().
class ContentRuntime {
public:
    ContentRuntime();
    ~ContentRuntime();
    ContentRuntime(const ContentRuntime&) = delete;
    ContentRuntime& operator=(const ContentRuntime&) = delete;

    static ContentRuntime& Current();

    // How many frames after it is queued an operation becomes due (at least 1).
    int completionFrames() const { return completionFrames_; }
    void SetCompletionFrames(int frames);

    long long currentFrame() const;
    // The frame in which work started now becomes due.
    long long DueFrame() const { return currentFrame() + completionFrames_; }

    void Enqueue(std::shared_ptr<ContentOperation> operation, int priority);
    // Queues plain work (asset loads, initialisation) as an operation.
    void Schedule(std::string description, int priority, std::function<void()> work,
                  std::function<void()> onAbandon = {});
    // Runs a callback at the start of the next content step (completion handlers added after completion).
    void Defer(std::function<void()> callback);

    std::size_t pendingCount() const { return queue_.size(); }

private:
    void Process();
    const ContentOperation* HeldSceneBefore(std::uint64_t sequence) const;

    int completionFrames_ = 1;
    std::uint64_t nextSequence_ = 1;
    std::vector<std::shared_ptr<ContentOperation>> queue_;
    std::vector<std::function<void()>> deferred_;
    // Last, so the frame stops calling this runtime before anything else of it goes.
    Subscription hook_;
};

}  // namespace corvane::platform
