#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Errors.h"
#include "platform/core/Object.h"
#include "platform/core/StaticState.h"
#include "platform/core/Subscription.h"

namespace corvane::platform {

template <class Signature>
class Delegate;

// A multicast delegate as the engine language has them: handlers run in the order added; the same handler may
// be added twice and then runs twice; removing takes off the last equal handler; a raise works on a snapshot,
// so handlers added or removed during it do not change that raise. Without a result, a handler that throws is
// logged (Debug::LogException, with the engine object it is bound to or owned by as context) and the handlers
// after it still run, as the engine treats its own callbacks; nothing reaches the raiser. With a result, an
// exception stops the call and propagates, since no answer could be made up for it.
// Handlers are equal when bound to the same object and member function, the same free function,
// or added under the same key. A handler bound to an engine object is skipped once that object is destroyed.
// Copying a delegate (as Instantiate copies components) gives an empty one. Subscribe adds a handler whose
// place is held by the returned Subscription: it ends when that is reset or destroyed, and only that one.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    Delegate() = default;
    Delegate(const Delegate&) {}
    // Assigning copies no handler, so there is nothing to guard against self-assignment.
    Delegate& operator=(const Delegate&) { return *this; }  // NOLINT(bugprone-unhandled-self-assignment)
    Delegate(Delegate&& other) noexcept
        : handlers_(std::move(other.handlers_)), self_(std::move(other.self_)), nextId_(other.nextId_) {
        Repoint();
    }
    Delegate& operator=(Delegate&& other) noexcept {
        if (this != &other) {
            if (self_) {
                *self_ = nullptr;  // our own subscriptions end with the handlers they named
            }
            handlers_ = std::move(other.handlers_);
            self_ = std::move(other.self_);
            nextId_ = other.nextId_;
            Repoint();
        }
        return *this;
    }
    ~Delegate() {
        if (self_) {
            *self_ = nullptr;
        }
    }

    template <class C, class M>
    void Add(C* target, M C::*method) {
        Append(Bind(target, method));
    }
    template <class C, class M>
    void Remove(C* target, M C::*method) {
        RemoveLast(Bind(target, method));
    }
    void Add(R (*function)(Args...)) { Append(BindFree(function)); }
    void Remove(R (*function)(Args...)) { RemoveLast(BindFree(function)); }
    // A callable under a key of the caller's choice (usually the subscriber); removed by the same key.
    void Add(const void* key, Function function) { Append(BindKeyed(key, std::move(function), nullptr)); }
    void Add(const Object* owner, Function function) { Append(BindKeyed(owner, std::move(function), owner)); }
    void Remove(const void* key) { RemoveLast(BindKeyed(key, {}, nullptr)); }

    template <class C, class M>
    Subscription Subscribe(C* target, M C::*method) {
        return Hold(Bind(target, method));
    }
    Subscription Subscribe(Function function) { return Hold(BindKeyed(nullptr, std::move(function), nullptr)); }
    // Skipped once owner is destroyed, like Add with an owner.
    Subscription Subscribe(const Object* owner, Function function) {
        return Hold(BindKeyed(owner, std::move(function), owner));
    }

    void Clear() { handlers_.reset(); }
    bool HasHandlers() const { return handlers_ && !handlers_->empty(); }
    std::size_t Count() const { return handlers_ ? handlers_->size() : 0; }
    explicit operator bool() const { return HasHandlers(); }

    // Runs every handler; returns the last one's result (see above for handlers that throw). Invoking an empty delegate
    // is a null reference, as in the engine's language; events use Raise, which does nothing then.
    R Invoke(Args... args) const {
        if (!HasHandlers()) {
            throw NullReferenceError("Object reference not set to an instance of an object.");
        }
        return Run(args...);
    }

protected:
    R Run(Args... args) const {
        const auto snapshot = handlers_;
        if constexpr (std::is_void_v<R>) {
            if (snapshot) {
                for (const auto& handler : *snapshot) {
                    if (handler.IsLive()) {
                        RunLogged(handler, args...);
                    }
                }
            }
        } else {
            R result{};
            if (snapshot) {
                for (const auto& handler : *snapshot) {
                    if (handler.IsLive()) {
                        result = handler.call(args...);
                    }
                }
            }
            return result;
        }
    }

private:
    using MethodBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    struct Handler {
        Function call;
        const void* target = nullptr;
        const std::type_info* methodType = nullptr;
        MethodBytes method{};
        std::weak_ptr<ObjectSlot> liveness;
        // The engine object the handler is bound to or owned by; set only with a liveness guard.
        const Object* context = nullptr;
        bool guarded = false;

        bool IsLive() const {
            if (!guarded) {
                return true;
            }
            auto slot = liveness.lock();
            return slot && slot->object != nullptr;
        }
        // The context for a log line, or null once the object is gone (a handler may destroy its own object).
        const Object* LiveContext() const { return IsLive() ? context : nullptr; }
        bool SameAs(const Handler& other) const {
            return target == other.target && methodType == other.methodType && method == other.method;
        }
    };

    static void RunLogged(const Handler& handler, Args... args) {
        try {
            handler.call(args...);
        } catch (const std::exception& error) {
            Debug::LogException(error, handler.LiveContext());
        } catch (...) {
            Debug::LogException(std::current_exception(), handler.LiveContext());
        }
    }

    template <class C, class M>
    static Handler Bind(C* target, M C::*method) {
        static_assert(sizeof(method) <= sizeof(MethodBytes), "member function pointer too large");
        Handler handler;
        handler.call = [target, method](Args... args) -> R { return (target->*method)(args...); };
        handler.target = target;
        handler.methodType = &typeid(method);
        std::memcpy(handler.method.data(), &method, sizeof(method));
        if constexpr (std::is_polymorphic_v<C>) {
            if (const auto* object = dynamic_cast<const Object*>(target)) {
                handler.liveness = object->Slot();
                handler.context = object;
                handler.guarded = true;
            }
        }
        return handler;
    }

    static Handler BindFree(R (*function)(Args...)) {
        Handler handler;
        handler.call = function;
        handler.methodType = &typeid(function);
        std::memcpy(handler.method.data(), &function, sizeof(function));
        return handler;
    }

    static Handler BindKeyed(const void* key, Function function, const Object* owner) {
        Handler handler;
        handler.call = std::move(function);
        handler.target = key;
        handler.methodType = &typeid(Function);
        if (owner != nullptr) {
            handler.liveness = owner->Slot();
            handler.context = owner;
            handler.guarded = true;
        }
        return handler;
    }

    std::vector<Handler>& Writable() {
        // Copy on write: a raise in progress keeps its snapshot.
        if (!handlers_) {
            handlers_ = std::make_shared<std::vector<Handler>>();
        } else if (handlers_.use_count() > 1) {
            handlers_ = std::make_shared<std::vector<Handler>>(*handlers_);
        }
        return *handlers_;
    }

    void Append(Handler handler) { Writable().push_back(std::move(handler)); }

    // Subscribed handlers are known by a number of their own, so no Remove can take them off by accident.
    struct SubscribedTag {};
    static Handler SubscriptionKey(std::uint64_t id) {
        Handler key;
        key.methodType = &typeid(SubscribedTag);
        std::memcpy(key.method.data(), &id, sizeof(id));
        return key;
    }

    Subscription Hold(Handler handler) {
        const std::uint64_t id = ++nextId_;
        const Handler key = SubscriptionKey(id);
        handler.target = key.target;
        handler.methodType = key.methodType;
        handler.method = key.method;
        Append(std::move(handler));
        if (!self_) {
            self_ = std::make_shared<Delegate*>(this);
        }
        return Subscription([self = std::weak_ptr<Delegate*>(self_), id] {
            if (auto delegate = self.lock(); delegate && *delegate != nullptr) {
                (*delegate)->RemoveLast(SubscriptionKey(id));
            }
        });
    }

    void Repoint() {
        if (self_) {
            *self_ = this;
        }
    }

    void RemoveLast(const Handler& handler) {
        if (!handlers_) {
            return;
        }
        for (std::size_t i = handlers_->size(); i-- > 0;) {
            if ((*handlers_)[i].SameAs(handler)) {
                auto& handlers = Writable();
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                return;
            }
        }
    }

    std::shared_ptr<std::vector<Handler>> handlers_;
    // Where live subscriptions find this delegate; emptied when it dies, moved with it when it moves.
    std::shared_ptr<Delegate*> self_;
    std::uint64_t nextId_ = 0;
};

// An event: a multicast delegate raised by its owner; raising with no handlers does nothing.
template <class... Args>
class Event : public Delegate<void(Args...)> {
public:
    void Raise(Args... args) const { this->Run(args...); }
    void Invoke(Args... args) const { this->Run(args...); }
};

// A static event of a class: handlers are dropped when a new engine starts a fresh game.
template <class... Args>
class StaticEvent : public Event<Args...> {
public:
    StaticEvent() {
        StaticState::Register([this] { this->Clear(); });
    }
    StaticEvent(const StaticEvent&) = delete;
    StaticEvent& operator=(const StaticEvent&) = delete;
};

}  // namespace corvane::platform
