#pragma once

#include "platform/render/Animator.h"

namespace corvane {

// The animator parameter hash of a name constant (`AnimatorHash<kTriggerName>()`), computed on first use and
// kept for the class.
template <const char* const& Name>
int AnimatorHash() {
    static const int hash = platform::Animator::StringToHash(Name);
    return hash;
}

}  // namespace corvane
