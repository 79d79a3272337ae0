#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Subscription.h"
#include "player/bodies/LockableBody.h"
#include "puzzle/prompts/EventCondition.h"

namespace corvane {

// Met when the body is locked.
class LockEventListener : public EventCondition {
public:
    platform::Ref<LockableBody> Body;

protected:
    platform::Subscription Listen() override { return MarkDoneOn(Body->Locked); }
};

}  // namespace corvane
