/*
 * Each frame turns the ray's result into a target and compares it with the remembered one, which
 * is the only state kept between frames.
 */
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
    // Stays empty on a miss and on a hit without a hoverable, so both end the previous hover.
    Ref<IHoverable> target;
    if (Physics::Raycast(ray, hit, maxDistance, layerMask->mask, QueryTriggerInteraction::Collide)) {
        hit.collider()->gameObject()->TryGetComponent(target);
    }
    if (target) {
        if (runtime_->hovered) {
            runtime_->hovered->SetHovered(false);
        }
        // Stored even if not hoverable, so hovered() may return an object just told false.
        runtime_->hovered = target;
        target->SetHovered(target->IsHoverable());
    } else if (runtime_->hovered) {
        runtime_->hovered->SetHovered(false);
        runtime_->hovered = Ref<IHoverable>();
    }
}

}  // namespace corvane
