#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"
#include "player/bodies/LockState.h"
#include "player/hover/IHoverable.h"

namespace corvane {

class LockableBody;

// A prop a grabber can hold. It is hoverable while it may be taken; grab locks placed by other components
// keep it from being taken.
class IGrabbable : public IHoverable {
public:
    // Raised when the prop must leave the holder's hands; the holder subscribes its release while it holds it.
    virtual platform::Event<LockableBody&>& Triggered() = 0;
    // True while some grabber holds the prop.
    virtual bool IsLocked() const = 0;
    virtual platform::Ref<platform::Rigidbody> Rigidbody() const = 0;
    // Makes the holder drop the prop (raises Triggered when it is held).
    virtual void ForceRelease() = 0;
    virtual void OnGrabbed() = 0;
    virtual void OnReleased() = 0;
    // Places or replaces the grab lock of the source; a null source raises an argument-null error.
    virtual void SetLock(const platform::Ref<platform::Component>& source, std::shared_ptr<LockState> state) = 0;
    virtual void RemoveLock(const platform::Ref<platform::Component>& source) = 0;
};

}  // namespace corvane
