#pragma once

#include "foundation/utilities/ShuffleBag.h"

namespace corvane {

// The integers 0 to count-1 in random order: visits count things each once per pass.
class IndexShuffleBag : public ShuffleBag<int> {
public:
    explicit IndexShuffleBag(int count);
};

}  // namespace corvane
