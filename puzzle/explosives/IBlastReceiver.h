#pragma once

namespace corvane {

class ExplosiveObject;

// An object an explosion's blast can reach. An explosive looks it up on the game object of each collider in
// its blast radius that it can see; a timed explosive touching a receiver reads its countdown to shorten its
// own.
class IBlastReceiver {
public:
    virtual ~IBlastReceiver() = default;

    // The receiver has a countdown running.
    virtual bool IsCountingDown() const = 0;
    // The receiver's remaining countdown in seconds; read together with IsCountingDown.
    virtual float TimeLeft() const = 0;
    // The explosive's blast reached this receiver.
    virtual void OnBlast(ExplosiveObject& explosive) = 0;
};

}  // namespace corvane
