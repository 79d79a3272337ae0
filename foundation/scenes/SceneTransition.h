#pragma once

#include "foundation/scenes/TransitionKey.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace corvane {

// Covers the screen before the old scenes go away and uncovers it once the new ones are in place. Callers
// run each returned routine to its end before they go on.
class SceneTransition : public platform::Behaviour {
public:
    // Which requests this transition serves; may be empty (the keyless transition).
    platform::Ref<TransitionKey> Key;

    virtual void Stop() = 0;
    // Called on every transition of the registry before each load plays its transition.
    virtual void Reset() = 0;
    // Both act when called; the returned routine waits for what they started.
    virtual platform::Coroutine PlayOut() = 0;
    virtual platform::Coroutine PlayIn() = 0;

protected:
    // The result of a transition with nothing to wait for: the caller resumes in the next frame.
    static platform::Coroutine NothingToWaitFor();
    // Ends when the tween completes or is killed.
    static platform::Coroutine WaitFor(platform::Tween tween);
};

}  // namespace corvane
