#pragma once

#include <memory>

#include "foundation/options/OptionItem.h"
#include "foundation/utilities/LazySequence.h"

namespace corvane {

// Option items grouped by the source that provides them, for the whole game.
class OptionItemRegistry {
public:
    // Every item, source by source in registration order, each source's in list order; computed one item
    // per step.
    static LazySequence<std::shared_ptr<OptionItem>> GetAll();
};

}  // namespace corvane
