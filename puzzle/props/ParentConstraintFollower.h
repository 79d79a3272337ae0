#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/ParentConstraint.h"

namespace corvane {

// Leaves its parent at start but keeps following it through a parent constraint, and goes when the parent
// goes.
class ParentConstraintFollower : public platform::Behaviour {
public:
    platform::Ref<platform::ParentConstraint> constraint;

    void Start() override;
    void Update() override;

    platform::Ref<platform::Transform> followedParent() const { return followedParent_; }

private:
    platform::Ref<platform::Transform> followedParent_;
};

}  // namespace corvane
