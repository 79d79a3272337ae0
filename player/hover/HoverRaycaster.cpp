#include "player/hover/HoverRaycaster.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace corvane {

using namespace corvane::platform;

void HoverRaycaster::Update() {
    const Ray ray = raySource->GetRay();
    RaycastHit hit;
    Ref<IHoverable> target;
    if (Physics::Raycast(ray, hit, maxDistance, layerMask->mask, QueryTriggerInteraction::Collide)) {
        hit.collider()->gameObject()->TryGetComponent(target);
    }
    if (target) {
        if (hovered_) {
            hovered_->SetHovered(false);
        }
        hovered_ = target;
        target->SetHovered(target->IsHoverable());
    } else if (hovered_) {
        hovered_->SetHovered(false);
        hovered_ = Ref<IHoverable>();
    }
}

}  // namespace corvane
