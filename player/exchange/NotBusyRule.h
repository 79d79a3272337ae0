#pragma once

#include "platform/core/Behaviour.h"
#include "player/exchange/IRule.h"
#include "player/exchange/TrackedAddContext.h"

namespace corvane {

// Refuses to add an object that is busy with something of its own (carried, dissolving). Removing a busy
// member stays possible.
class NotBusyRule : public platform::Behaviour, public IRule<TrackedAddContext> {
public:
    bool Accept(const TrackedAddContext& context) override { return !context.object->IsBusy(); }
};

}  // namespace corvane
