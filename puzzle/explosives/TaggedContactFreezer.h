#pragma once

#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"

namespace corvane {

// Locks a body's rotation while it touches colliders with a tag. The contacts are counted without a floor, so
// an exit without its enter leaves the count below zero until enough enters make up for it.
class TaggedContactFreezer : public platform::Behaviour {
public:
    platform::Ref<Tag> ContactTag;
    platform::Ref<platform::Rigidbody> FrozenBody;

    int ContactCount() const { return runtime_->contactCount; }

    void OnCollisionEnter(platform::Collision& collision) override;
    void OnCollisionExit(platform::Collision& collision) override;

private:
    struct Runtime {
        int contactCount = 0;
    };

    bool IsTagged(const platform::Collision& collision) const;

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
