#pragma once

#include "foundation/tags/TagSet.h"
#include "platform/core/ScriptableObject.h"
#include "platform/physics/SphereCollider.h"
#include "puzzle/triggers/TagTrigger.h"

namespace corvane::testing {

// Adds to a fixture a tag trigger and a player collider that carries its tag, to enter it with.
template <class Base>
class TagTriggerFixture : public Base {
protected:
    TagTriggerFixture() {
        tag = platform::ScriptableObject::CreateInstance<Tag>();
        trigger = this->template MakeComponent<TagTrigger>("Trigger");
        trigger->Tag = tag;
        auto object = this->MakeObject("Player");
        object->template AddComponent<TagSet>()->Add(tag);
        player = object->template AddComponent<platform::SphereCollider>();
    }

    platform::Ref<Tag> tag;
    platform::Ref<TagTrigger> trigger;
    platform::Ref<platform::Collider> player;
};

}  // namespace corvane::testing
