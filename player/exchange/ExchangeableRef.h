#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "platform/core/Ref.h"
#include "player/exchange/IExchangeable.h"

namespace corvane {

// A reference to an exchangeable engine object that stays safe after the object is destroyed. Equality is
// identity: two references are equal when they name the same object, destroyed or not (unlike Ref, where all
// destroyed references are equal); a destroyed object is not null.
class ExchangeableRef {
public:
    ExchangeableRef() = default;
    ExchangeableRef(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    template <class T>
    requires std::is_convertible_v<T*, IExchangeable*> ExchangeableRef(const platform::Ref<T>& object)
        : object_(object) {}  // NOLINT(google-explicit-constructor)
    // From an engine object that implements the interface (a component passing itself).
    ExchangeableRef(IExchangeable& object) : object_(&object) {}  // NOLINT(google-explicit-constructor)

    bool IsNull() const { return object_.IsEmpty(); }
    // IExchangeable::IsAlive, asked only of an object that still exists.
    bool IsAlive() const {
        const IExchangeable* target = object_.Get();
        return target != nullptr && target->IsAlive();
    }
    // The object, or nullptr when null or destroyed.
    IExchangeable* Get() const { return object_.Get(); }
    // Raises a null-reference error when null, a missing-reference error when destroyed.
    IExchangeable* operator->() const { return object_.operator->(); }

    // The name for log lines; a placeholder for a null or destroyed object, whose name cannot be read.
    std::string LogName() const;

    friend bool operator==(const ExchangeableRef& a, const ExchangeableRef& b) {
        return a.object_.Slot() == b.object_.Slot();
    }

private:
    platform::Ref<IExchangeable> object_;
};

}  // namespace corvane
