/*
 * On a frame where the use action fires, casts the camera's aim ray, looks up an interactable on
 * the object hit, uses it and then raises the event; a failed check ends the frame silently.
 */
#include "player/hover/HoverInteractor.h"

#include "foundation/input/InputService.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player/hover/IInteractable.h"

namespace corvane {

using namespace corvane::platform;

void HoverInteractor::Update() {
    if (!InputService::UseTriggered()) {
        return;
    }
    RaycastHit hit;
    if (!Physics::Raycast(cameraLook_->GetRay(), hit, maxDistance, layerMask->mask, QueryTriggerInteraction::Collide)) {
        return;
    }
    Ref<IInteractable> interactable;
    // The lookup comes first so that IsHoverable is never called on an empty reference.
    if (!hit.collider()->gameObject()->TryGetComponent(interactable) || !interactable->IsHoverable()) {
        return;
    }
    interactable->Interact();
    Interacted.Raise();
}

}  // namespace corvane
