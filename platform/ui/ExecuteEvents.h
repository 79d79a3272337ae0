#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace corvane::platform {

// Sends a UI event to the components of an object that implement handler interface T. Behaviours receive it
// only while active and enabled. Each handler runs at an engine boundary: an exception is logged and the
// other handlers still run.
class ExecuteEvents {
public:
    // Calls `call(handler)` on every handler of T on `target`; true when there was one.
    template <class T, class F>
    static bool Execute(const Ref<GameObject>& target, F&& call) {
        if (!target) {
            return false;
        }
        const auto handlers = Handlers<T>(*target);
        for (const auto& handler : handlers) {
            if (T* live = handler.Get()) {
                Engine::Guard(dynamic_cast<const Object*>(live), [&] { call(*live); });
            }
        }
        return !handlers.empty();
    }

    // Sends the event to the first object, from `root` up through its parents, that handles T; that object.
    template <class T, class F>
    static Ref<GameObject> ExecuteHierarchy(const Ref<GameObject>& root, F&& call) {
        auto handler = GetEventHandler<T>(root);
        Execute<T>(handler, call);
        return handler;
    }

    // The first object from `root` up that has a handler of T.
    template <class T>
    static Ref<GameObject> GetEventHandler(const Ref<GameObject>& root) {
        for (GameObject* object = root.Get(); object != nullptr; object = object->Parent()) {
            if (CanHandleEvent<T>(*object)) {
                return Ref<GameObject>(object);
            }
        }
        return {};
    }

    template <class T>
    static bool CanHandleEvent(const GameObject& object) {
        return !Handlers<T>(object).empty();
    }

private:
    template <class T>
    static std::vector<Ref<T>> Handlers(const GameObject& object) {
        std::vector<Ref<T>> handlers;
        for (const auto& handler : object.GetComponents<T>()) {
            const auto* behaviour = dynamic_cast<const Behaviour*>(handler.Get());
            if (behaviour == nullptr || behaviour->isActiveAndEnabled()) {
                handlers.push_back(handler);
            }
        }
        return handlers;
    }
};

}  // namespace corvane::platform
