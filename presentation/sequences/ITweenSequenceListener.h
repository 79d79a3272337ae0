#pragma once

namespace corvane {

// Implemented by components that follow a tween step or a tween sequence player above them. Both calls run
// inside the tween kit's update (or the control call that moved the tween), on the main thread.
class ITweenSequenceListener {
public:
    virtual ~ITweenSequenceListener() = default;
    // The animation set out from a stopped state, in either direction.
    virtual void OnSequencePlay() = 0;
    // The animation reached either end.
    virtual void OnSequenceEnd() = 0;
};

}  // namespace corvane
