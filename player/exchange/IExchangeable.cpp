/*
 * Supplies the default liveness answer, which depends on the implementer also being an engine
 * object.
 */
#include "player/exchange/IExchangeable.h"

#include "platform/core/Object.h"

namespace corvane {

bool IExchangeable::IsAlive() const {
    const auto* object = dynamic_cast<const platform::Object*>(this);
    return object != nullptr && object->Slot() && object->Slot()->object != nullptr;
}

}  // namespace corvane
