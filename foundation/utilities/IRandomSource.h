#pragma once

namespace corvane {

// Where random draws come from, so a caller can substitute its own numbers.
class IRandomSource {
public:
    virtual ~IRandomSource() = default;
    // In [min, maxExclusive); equal bounds give min.
    virtual int Range(int min, int maxExclusive) = 0;
};

}  // namespace corvane
