#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace corvane {

// A settings-hub listener: a member function without arguments on its owner. Two listeners built from the same
// owner and member function are equal, so a subscriber removes itself with a listener built again. A listener
// whose owner is an engine object that has been destroyed is no longer called.
class SettingsListener {
public:
    template <class C>
    SettingsListener(C* owner, void (C::*handler)())  // NOLINT(google-explicit-constructor)
        : owner_(owner), handlerType_(&typeid(handler)) {
        if (owner == nullptr) {
            throw platform::ArgumentNullError("owner");
        }
        static_assert(sizeof(handler) <= sizeof(HandlerBytes), "member function pointer too large");
        std::memcpy(handlerBytes_.data(), &handler, sizeof(handler));
        call_ = [owner, handler] { (owner->*handler)(); };
        if constexpr (std::is_polymorphic_v<C>) {
            if (const auto* object = dynamic_cast<const platform::Object*>(owner)) {
                liveness_ = object->Slot();
                guarded_ = true;
            }
        }
    }

    bool IsLive() const {
        if (!guarded_) {
            return true;
        }
        const auto slot = liveness_.lock();
        return slot && slot->object != nullptr;
    }

    // Calls the handler while the owner lives; does nothing after.
    void operator()() const {
        if (IsLive()) {
            call_();
        }
    }

    friend bool operator==(const SettingsListener& a, const SettingsListener& b) {
        return a.owner_ == b.owner_ && *a.handlerType_ == *b.handlerType_ && a.handlerBytes_ == b.handlerBytes_;
    }

private:
    using HandlerBytes = std::array<unsigned char, 2 * sizeof(void*)>;

    const void* owner_;
    const std::type_info* handlerType_;
    HandlerBytes handlerBytes_{};
    std::function<void()> call_;
    std::weak_ptr<platform::ObjectSlot> liveness_;
    bool guarded_ = false;
};

}  // namespace corvane
