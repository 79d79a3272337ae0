#pragma once

namespace corvane {

// A veto over a selection or a request described by the context.
template <class T>
class IRule {
public:
    virtual ~IRule() = default;
    // True lets it go ahead.
    virtual bool Accept(const T& context) = 0;
};

}  // namespace corvane
