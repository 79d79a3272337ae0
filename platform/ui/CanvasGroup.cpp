/*
 * Limits a group's alpha and decides whether the groups from an object up to its root let it be
 * used.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace corvane::platform {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject& object) {
    for (const GameObject* current = &object; current != nullptr; current = current->Parent()) {
        bool stop = false;
        for (const auto& group : current->GetComponents<CanvasGroup>()) {
            if (!group->isActiveAndEnabled()) {
                // A disabled group neither forbids interaction nor ends the search.
                continue;
            }
            if (!group->interactable()) {
                return false;
            }
            // Only noted here, so that a non-interactable group later on the same object can still
            // forbid.
            stop = stop || group->ignoreParentGroups();
        }
        if (stop) {
            return true;
        }
    }
    return true;
}

}  // namespace corvane::platform
