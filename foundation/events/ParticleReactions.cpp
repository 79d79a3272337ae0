/*
 * Both overrides ignore the key, since KeyedReaction::React has already used it to look up the
 * target passed in here.
 */
#include "foundation/events/ParticleReactions.h"

namespace corvane {

void ParticleReaction::OnReact(const platform::Ref<ReactionKey>&,
                               const platform::Ref<platform::ParticleSystem>& target) {
    target->Play(true);
}

void NamedParticleReaction::OnReact(const std::string&, const platform::Ref<platform::ParticleSystem>& target) {
    target->Play(true);
}

}  // namespace corvane
