/*
 * Runs queued content work in the frame's Content phase. Enqueue stamps each operation with a
 * priority, a sequence number and a due frame; Process first runs the deferred callbacks, then
 * steps the due operations by priority, and last removes the finished ones. An operation whose
 * Step returns false stays queued and is stepped again in the next content step.
 */
#include "platform/content/ContentRuntime.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/Errors.h"

namespace corvane::platform {

namespace {

class WorkOperation : public ContentOperation {
public:
    WorkOperation(std::string description, std::function<void()> work)
        : description_(std::move(description)), work_(std::move(work)) {}

    bool Step() override {
        // Taking the work out frees its captures as soon as the step ends. The explicit reset is
        // needed because a moved-from std::function has an unspecified value.
        auto work = std::move(work_);
        work_ = nullptr;
        if (work) {
            work();
        }
        return true;
    }
    std::string Describe() const override { return description_; }

private:
    std::string description_;
    std::function<void()> work_;
};

}  // namespace

ContentRuntime::ContentRuntime() {
    hook_ = Engine::Current().AddPhaseHook(FramePhase::Content, [this] { Process(); });
}

ContentRuntime::~ContentRuntime() {
    for (const auto& operation : queue_) {
        if (operation->onAbandon) {
            auto abandon = std::move(operation->onAbandon);
            abandon();
        }
    }
}

ContentRuntime& ContentRuntime::Current() {
    return Engine::Current().Service<ContentRuntime>();
}

void ContentRuntime::SetCompletionFrames(int frames) {
    if (frames < 1) {
        throw ArgumentOutOfRangeError("frames", "Content operations finish at least one frame later.");
    }
    completionFrames_ = frames;
}

long long ContentRuntime::currentFrame() const {
    return Engine::Current().Time().frameCount;
}

void ContentRuntime::Enqueue(std::shared_ptr<ContentOperation> operation, int priority) {
    operation->priority = priority;
    operation->sequence = nextSequence_++;
    // Fixed at queueing time: with one completion frame, work queued in frame 10 is due in frame
    // 11. A later SetCompletionFrames does not move it.
    operation->readyFrame = DueFrame();
    queue_.push_back(std::move(operation));
}

void ContentRuntime::Schedule(std::string description, int priority, std::function<void()> work,
                              std::function<void()> onAbandon) {
    auto operation = std::make_shared<WorkOperation>(std::move(description), std::move(work));
    operation->onAbandon = std::move(onAbandon);
    Enqueue(std::move(operation), priority);
}

void ContentRuntime::Defer(std::function<void()> callback) {
    deferred_.push_back(std::move(callback));
}

// Compares sequence numbers, not priorities, so a high-priority scene operation still waits for a
// held load queued earlier. A held load never blocks itself, and once finished it stops blocking
// within the same step.
const ContentOperation* ContentRuntime::HeldSceneBefore(std::uint64_t sequence) const {
    for (const auto& operation : queue_) {
        if (!operation->finished && operation->sequence < sequence && operation->HoldsSceneQueue()) {
            return operation.get();
        }
    }
    return nullptr;
}

void ContentRuntime::Process() {
    // The list is taken out first, so a callback that defers another one adds it to the emptied
    // list for the next step instead of growing the list being walked.
    auto deferred = std::move(deferred_);
    deferred_.clear();
    for (auto& callback : deferred) {
        Engine::Guard(nullptr, callback);
    }

    const long long frame = currentFrame();
    // A separate list of owning pointers, because a Step may enqueue more work and reallocate
    // `queue_`. Such work is due a frame later at the earliest.
    std::vector<std::shared_ptr<ContentOperation>> due;
    for (const auto& operation : queue_) {
        if (operation->readyFrame <= frame) {
            due.push_back(operation);
        }
    }
    // The queue is in request order, so a stable sort keeps it among equal priorities.
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a->priority > b->priority; });

    for (const auto& operation : due) {
        if (operation->finished) {
            continue;
        }
        if (operation->IsSceneOperation()) {
            if (const ContentOperation* held = HeldSceneBefore(operation->sequence)) {
                if (!operation->warnedBlocked) {
                    operation->warnedBlocked = true;
                    Debug::LogWarning(operation->Describe() + " waits until " + held->Describe() +
                                      " is allowed to activate");
                }
                continue;
            }
        }
        bool finished = true;  // an operation that fails inside the engine is not retried
        Engine::Guard(nullptr, [&] { finished = operation->Step(); });
        operation->finished = finished;
        if (finished) {
            // Others may still hold the finished operation, so the captures of its callback are
            // dropped now.
            operation->onAbandon = nullptr;
        }
    }
    queue_.erase(std::remove_if(queue_.begin(), queue_.end(), [](const auto& op) { return op->finished; }),
                 queue_.end());
}

}  // namespace corvane::platform
