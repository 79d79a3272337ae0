#pragma once

#include "platform/core/Ref.h"
#include "puzzle/steps/WaitForCallback.h"

namespace corvane {

class TagTrigger;

// Ends at the first tagged entry into the trigger after its construction. Without a trigger: a null-reference
// error.
class WaitForTagTrigger : public WaitForCallback {
public:
    explicit WaitForTagTrigger(const platform::Ref<TagTrigger>& trigger);
};

}  // namespace corvane
