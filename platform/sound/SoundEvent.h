#pragma once

#include <cstdint>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/sound/SoundCallback.h"

namespace corvane::platform {

// A component field naming a sound event. An empty reference (never set in the content) is not valid, and
// posting it is a null reference.
class SoundEvent {
public:
    SoundEvent() = default;
    explicit SoundEvent(std::string name);

    bool IsValid() const { return id_ != 0; }
    const std::string& Name() const { return name_; }
    std::uint32_t Id() const { return id_; }

    // SoundEngine::PostEvent on the object; returns the playing id (kInvalidPlayingId when refused).
    PlayingId Post(const Ref<GameObject>& gameObject) const;
    PlayingId Post(const Ref<GameObject>& gameObject, std::uint32_t flags, SoundEventCallback callback,
                   SoundCookie cookie = {}) const;

private:
    void RequireSet() const;

    std::string name_;
    std::uint32_t id_ = 0;
};

}  // namespace corvane::platform
