/*
 * Builds a named clip and hands its ownership to the current Engine, which must exist.
 */
#include "platform/sound/AudioClip.h"

#include <memory>

#include "platform/core/Engine.h"

namespace corvane::platform {

Ref<AudioClip> AudioClip::Create(std::string name) {
    return Engine::Current().AdoptAsset(std::make_unique<AudioClip>(std::move(name)));
}

}  // namespace corvane::platform
