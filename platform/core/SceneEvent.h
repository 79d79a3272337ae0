#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Ref.h"

namespace corvane::platform {

// An event wired in a scene: persistent listeners (a target object and a call on it) are content and are
// copied by Instantiate, with targets inside the copied hierarchy redirected to the copy; listeners added at
// run time are not copied. A field that content never assigned is empty, and invoking it is a null reference,
// as in the engine; listeners on destroyed targets are skipped.
template <class... Args>
class SceneEvent {
public:
    using Call = std::function<void(Object& target, Args... args)>;

    SceneEvent() = default;
    // An assigned event without listeners.
    static SceneEvent Empty() {
        SceneEvent event;
        event.assigned_ = true;
        return event;
    }

    SceneEvent(const SceneEvent& other) : assigned_(other.assigned_), persistent_(other.persistent_) {}
    SceneEvent& operator=(const SceneEvent& other) {
        assigned_ = other.assigned_;
        persistent_ = other.persistent_;
        runtime_.clear();
        return *this;
    }
    SceneEvent(SceneEvent&&) noexcept = default;
    SceneEvent& operator=(SceneEvent&&) noexcept = default;

    bool IsAssigned() const { return assigned_; }

    // Content wiring: `call` runs on `target` while the target lives.
    template <class T>
    void AddPersistentListener(const Ref<T>& target, std::function<void(T&, Args...)> call) {
        assigned_ = true;
        persistent_.push_back(
            {Ref<Object>::FromSlot(target.Slot()), [call = std::move(call)](Object& object, Args... args) {
                 if (auto* typed = dynamic_cast<T*>(&object)) {
                     call(*typed, args...);
                 }
             }});
    }
    std::size_t GetPersistentEventCount() const { return persistent_.size(); }

    // Run-time listeners, removed by the same key.
    void AddListener(const void* key, std::function<void(Args...)> listener) {
        assigned_ = true;
        runtime_.push_back({key, std::move(listener)});
    }
    void RemoveListener(const void* key) {
        for (std::size_t i = runtime_.size(); i-- > 0;) {
            if (runtime_[i].key == key) {
                runtime_.erase(runtime_.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }
    void RemoveAllListeners() { runtime_.clear(); }

    void Invoke(Args... args) const {
        if (!assigned_) {
            throw NullReferenceError("Object reference not set to an instance of an object.");
        }
        // Listeners may change the lists; work on copies.
        const auto persistent = persistent_;
        const auto runtime = runtime_;
        for (const auto& listener : persistent) {
            if (Object* target = listener.target.Get()) {
                listener.call(*target, args...);
            }
        }
        for (const auto& listener : runtime) {
            listener.call(args...);
        }
    }

private:
    struct PersistentListener {
        Ref<Object> target;
        Call call;
    };
    struct RuntimeListener {
        const void* key;
        std::function<void(Args...)> call;
    };

    bool assigned_ = false;
    std::vector<PersistentListener> persistent_;
    std::vector<RuntimeListener> runtime_;
};

}  // namespace corvane::platform
