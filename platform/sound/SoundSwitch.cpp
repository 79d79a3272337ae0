/*
 * Passes a group and value pair to the sound engine for one object, throwing if either half is
 * empty.
 */
#include "platform/sound/SoundSwitch.h"

#include "platform/core/Errors.h"
#include "platform/sound/SoundEngine.h"

namespace corvane::platform {

void SoundSwitch::SetValue(const Ref<GameObject>& gameObject) const {
    if (!IsValid()) {
        throw NullReferenceError("The sound switch reference is not set");
    }
    SoundEngine::SetSwitch(group_, value_, gameObject);
}

}  // namespace corvane::platform
