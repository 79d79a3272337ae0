#pragma once

#include "platform/core/Event.h"

namespace corvane {

// Something that can keep a target sensor from targeting for a while: it raises BlockStarted when the block
// begins and BlockEnded when it ends.
class ISensorBlockSource {
public:
    virtual ~ISensorBlockSource() = default;
    virtual platform::Event<>& BlockStarted() = 0;
    virtual platform::Event<>& BlockEnded() = 0;
};

}  // namespace corvane
