#pragma once

#include <memory>

#include "platform/core/Ref.h"

namespace corvane::platform {

// A field that holds "any object implementing I": an engine object (followed by the null rule) or a plain
// shared object. Read it through Value(), which is nullptr when nothing live is held.
template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    InterfaceRef(Ref<I> engineObject) : engineObject_(std::move(engineObject)) {}           // NOLINT
    InterfaceRef(std::shared_ptr<I> plainObject) : plainObject_(std::move(plainObject)) {}  // NOLINT

    I* Value() const {
        if (plainObject_) {
            return plainObject_.get();
        }
        return engineObject_.Get();
    }
    bool HasValue() const { return Value() != nullptr; }
    explicit operator bool() const { return HasValue(); }
    I* operator->() const {
        if (plainObject_) {
            return plainObject_.get();
        }
        return engineObject_.operator->();
    }

    // True when the field holds an engine object (live or destroyed) rather than a plain one.
    bool HoldsEngineObject() const { return !engineObject_.IsEmpty(); }
    const Ref<I>& EngineObject() const { return engineObject_; }
    const std::shared_ptr<I>& PlainObject() const { return plainObject_; }

private:
    Ref<I> engineObject_;
    std::shared_ptr<I> plainObject_;
};

}  // namespace corvane::platform
