/*
 * Passes the target's position on to the effect and describes the binding as text; UpdateBinding
 * reads the target without a check, so it relies on IsValid having returned true.
 */
#include "presentation/effects/PositionPropertyBinder.h"

#include "platform/core/GameObject.h"
#include "platform/system/Format.h"

namespace corvane {

using namespace corvane::platform;

bool PositionPropertyBinder::IsValid(VisualEffect& component) {
    return Target && component.HasVector3(Property.id());
}

void PositionPropertyBinder::UpdateBinding(VisualEffect& component) {
    component.SetVector3(Property.id(), Target->position());
}

std::string PositionPropertyBinder::ToString() const {
    return Format(kDescriptionFormat, Property.name(), Target ? Target->gameObject()->name() : std::string(kNoTarget));
}

}  // namespace corvane
