#pragma once

#include "foundation/tags/Tag.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace corvane {

// A trigger volume that announces every entry of a collider carrying its tag. No exits, no occupancy.
class TagTrigger : public platform::Behaviour {
public:
    platform::Event<> Triggered;
    platform::Ref<corvane::Tag> Tag;

    void OnTriggerEnter(platform::Collider& other) override;
};

}  // namespace corvane
