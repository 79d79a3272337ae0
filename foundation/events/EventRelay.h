#pragma once

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneEvent.h"
#include "platform/render/AnimationEvent.h"

namespace corvane {

// Forwards calls, such as an animation clip's events, to events wired in the scene: one operation per kind of
// argument an animation event can carry. A listener's exception stops the relay and reaches the caller.
class EventRelay : public platform::Behaviour {
public:
    using FloatEvent = platform::SceneEvent<float>;
    using IntEvent = platform::SceneEvent<int>;
    using StringEvent = platform::SceneEvent<std::string>;
    using ObjectEvent = platform::SceneEvent<platform::Ref<platform::Object>>;
    using AnimationEventEvent = platform::SceneEvent<platform::AnimationEvent>;

    // Scene content always holds the events; one set to an unassigned event is a null reference when relayed.
    platform::SceneEvent<> event = platform::SceneEvent<>::Empty();
    FloatEvent floatEvent = FloatEvent::Empty();
    IntEvent intEvent = IntEvent::Empty();
    StringEvent stringEvent = StringEvent::Empty();
    ObjectEvent objectEvent = ObjectEvent::Empty();
    AnimationEventEvent animationEventEvent = AnimationEventEvent::Empty();

    void Relay();
    void RelayFloat(float value);
    void RelayInt(int value);
    void RelayString(const std::string& value);
    void RelayObject(const platform::Ref<platform::Object>& value);
    void RelayAnimationEvent(const platform::AnimationEvent& value);
};

}  // namespace corvane
