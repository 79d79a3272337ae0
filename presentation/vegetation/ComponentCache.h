#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "presentation/vegetation/PaintedInstanceSet.h"

namespace corvane {

// Keeps the painted set beside it, fetched on first use and again once the kept one is gone; the painting
// tools reach a set through it.
class ComponentCache : public platform::Behaviour {
public:
    platform::Ref<PaintedInstanceSet> Set();

private:
    platform::Ref<PaintedInstanceSet> set_;
};

}  // namespace corvane
