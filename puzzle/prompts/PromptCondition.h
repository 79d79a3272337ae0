#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

// What a tutorial prompt waits for. Begin starts listening, End stops; once met, a condition stays met (a
// condition reused by a later prompt is met from its start).
class PromptCondition : public platform::Behaviour {
public:
    virtual bool IsDone() const = 0;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

}  // namespace corvane
