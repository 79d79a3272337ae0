#pragma once

#include <memory>

#include "foundation/options/OptionItem.h"
#include "foundation/utilities/LazySequence.h"
#include "platform/core/Behaviour.h"

namespace corvane {

// A component that provides option items.
class OptionItemSource : public platform::Behaviour {
public:
    virtual LazySequence<std::shared_ptr<OptionItem>> GetItems() = 0;
};

}  // namespace corvane
