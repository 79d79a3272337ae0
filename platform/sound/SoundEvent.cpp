/*
 * Forwards posts of a named event to the sound engine by id, throwing before any call when the
 * reference is unset.
 */
#include "platform/sound/SoundEvent.h"

#include "platform/core/Errors.h"
#include "platform/sound/SoundEngine.h"

namespace corvane::platform {

// The id is computed from name_, since name has been moved from; name_ must therefore stay
// declared before id_.
SoundEvent::SoundEvent(std::string name) : name_(std::move(name)), id_(SoundEngine::GetIDFromString(name_)) {}

PlayingId SoundEvent::Post(const Ref<GameObject>& gameObject) const {
    RequireSet();
    return SoundEngine::PostEvent(id_, gameObject);
}

PlayingId SoundEvent::Post(const Ref<GameObject>& gameObject, std::uint32_t flags, SoundEventCallback callback,
                           SoundCookie cookie) const {
    RequireSet();
    return SoundEngine::PostEvent(id_, gameObject, flags, std::move(callback), std::move(cookie));
}

void SoundEvent::RequireSet() const {
    if (!IsValid()) {
        throw NullReferenceError("The sound event reference is not set");
    }
}

}  // namespace corvane::platform
