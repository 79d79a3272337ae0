#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/core/StaticState.h"

namespace corvane {

// Base of the scene services: one static access point per service class T (T derives from Singleton<T>).
// The held instance is found lazily among the active objects of the loaded scenes, or claimed with Register;
// it is never created here. It survives scene loads and goes stale when its component is destroyed, after
// which the next access searches again.
template <class T>
class Singleton : public platform::Behaviour {
public:
    // The held T while it lives; otherwise the first active T of the loaded scenes, held from now on (an empty
    // result too, so every access searches again while none exists).
    static platform::Ref<T> Instance() {
        platform::Ref<T>& held = Held();
        if (!held) {
            held = platform::Engine::Current().FindObjectOfType<T>(false);
        }
        return held;
    }

    static bool HasInstance() { return static_cast<bool>(Instance()); }

protected:
    // The first live registrant wins; a later one is ignored (neither logged nor destroyed).
    void Register() {
        platform::Ref<T>& held = Held();
        if (held) {
            return;
        }
        held = platform::Ref<T>(static_cast<T*>(this));
    }

    // Forgets the held instance when it is this object, or when it is already destroyed (the engine's equality
    // treats a destroyed reference as empty).
    void Unregister() {
        platform::Ref<T>& held = Held();
        if (held == platform::Ref<T>(static_cast<T*>(this))) {
            held = platform::Ref<T>();
        }
    }

private:
    // Class-wide, reset by each new engine so every game starts without a held service.
    static platform::Ref<T>& Held() {
        static platform::StaticHolder<platform::Ref<T>> held;
        return held.Get();
    }
};

}  // namespace corvane
