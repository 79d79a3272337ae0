#pragma once

#include "platform/core/Coroutine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/core/ResetOnCopy.h"
#include "platform/math/Vector3.h"
#include "puzzle/explosives/ExplosiveObject.h"

namespace corvane {

class ExplosiveCounterDisplay;

// An explosive that counts its completed exchanges down and explodes on the one that brings it to zero. Its
// display shows the exchange while it runs; a cancelled exchange counts nothing.
class CountdownExplosive : public ExplosiveObject {
public:
    // Raised with the new count after each decrement.
    platform::Event<int> CountChanged;

    platform::Ref<ExplosiveCounterDisplay> Display;  // required by the exchange phases
    int StartCount = 0;

    int Count() const { return runtime_->count; }
    void SetCount(int count) { runtime_->count = count; }

    void Awake() override;
    platform::Coroutine Prepare() override;
    // The base finish, then the effect's duration, then one count down (and the explosion at zero).
    platform::Coroutine Finish(platform::Vector3 offset) override;

private:
    struct Runtime {
        int count = 0;
    };

    void SetDisplayExchanging(bool exchanging) const;

    platform::ResetOnCopy<Runtime> runtime_;
};

}  // namespace corvane
