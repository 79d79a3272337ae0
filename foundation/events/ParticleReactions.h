#pragma once

#include <string>

#include "foundation/events/KeyedReaction.h"
#include "foundation/events/ReactionKey.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace corvane {

// Plays the keyed particle system with its children. An empty target is a null reference.
class ParticleReaction final : public KeyedReaction<platform::Ref<ReactionKey>, platform::ParticleSystem> {
protected:
    void OnReact(const platform::Ref<ReactionKey>& key, const platform::Ref<platform::ParticleSystem>& target) override;
};

// Plays the particle system named by the key (ordinal) with its children. An empty target is a null reference.
class NamedParticleReaction final : public KeyedReaction<std::string, platform::ParticleSystem> {
protected:
    void OnReact(const std::string& key, const platform::Ref<platform::ParticleSystem>& target) override;
};

}  // namespace corvane
