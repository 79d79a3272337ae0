/*
 * Sets a named parameter on one object or globally through the same engine call, where leaving out
 * the object selects the global value; an empty name throws first.
 */
#include "platform/sound/SoundRtpc.h"

#include "platform/core/Errors.h"
#include "platform/sound/SoundEngine.h"

namespace corvane::platform {

void SoundRtpc::SetValue(const Ref<GameObject>& gameObject, float value) const {
    RequireSet();
    SoundEngine::SetRTPCValue(name_, value, gameObject);
}

void SoundRtpc::SetGlobalValue(float value) const {
    RequireSet();
    SoundEngine::SetRTPCValue(name_, value);
}

void SoundRtpc::RequireSet() const {
    if (!IsValid()) {
        throw NullReferenceError("The sound parameter reference is not set");
    }
}

}  // namespace corvane::platform
