// Destruction: deferred and timed destroys at the end of the frame, and the pass that tears objects down.
#include "platform/core/Engine.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace corvane::platform {

// A delay above zero goes to the timed list; zero or less queues the object for the next
// ProcessDestroys. Transforms are refused in both cases.
void Engine::ScheduleDestroy(const Object& object, float delaySeconds) {
    if (dynamic_cast<const Transform*>(&object) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.",
                        &object);
        return;
    }
    if (delaySeconds > 0.0f) {
        // Due times use the scaled clock: at time 10.0 a delay of 2.5 falls due at 12.5, and a
        // time scale of 0 holds it back.
        timedDestroys_.push_back({object.Slot(), time_.time + static_cast<double>(delaySeconds)});
        return;
    }
    const_cast<Object&>(object).pendingDestroy_ = true;
    // The shared slot is queued rather than the object, so an object freed in the meantime shows
    // up as a null pointer in the slot instead of a dangling one.
    pendingDestroys_.push_back(object.Slot());
}

void Engine::DestroyNow(const Object& object) {
    if (dynamic_cast<const Transform*>(&object) != nullptr) {
        Debug::LogError("Destroying the transform component is not permitted. Destroy the game object instead.",
                        &object);
        return;
    }
    DestroyPass({object.Slot()});
}

void Engine::ProcessDestroys() {
    for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
        if (it->dueTime <= time_.time) {
            // An object that died before its due time has nothing left to destroy; its entry is
            // just dropped.
            if (it->slot->object != nullptr) {
                it->slot->object->pendingDestroy_ = true;
                pendingDestroys_.push_back(it->slot);
            }
            it = timedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // Teardown code may destroy more objects; those go in a further pass of the same frame.
    while (!pendingDestroys_.empty()) {
        // The queue is moved out first because callbacks in the pass may call ScheduleDestroy,
        // which would otherwise grow the vector being walked.
        auto batch = std::move(pendingDestroys_);
        pendingDestroys_.clear();
        DestroyPass(batch);
    }
}

// Works in strict stages: collect the targets, mark them all as being destroyed, run the
// callbacks, then free the memory. Mixing the stages would let a callback see objects that are
// already freed.
void Engine::DestroyPass(const std::vector<std::shared_ptr<ObjectSlot>>& targets) {
    std::unordered_set<const Object*> inPass;
    std::vector<GameObject*> objects;          // every game object of the pass, pre-order per target
    std::vector<GameObject*> objectRoots;      // the topmost ones, freed with their subtrees
    std::vector<Component*> lonelyComponents;  // components destroyed on their own
    std::vector<Object*> assets;

    for (const auto& slot : targets) {
        Object* object = slot ? slot->object : nullptr;
        // Skips objects already gone, duplicates, and objects that an outer pass is tearing down,
        // as when OnDestroy calls DestroyNow on its own game object.
        if (object == nullptr || object->destroying_ || inPass.count(object) != 0) {
            continue;
        }
        if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
            std::vector<GameObject*> subtree;
            CollectObjects(*gameObject, subtree);
            for (GameObject* member : subtree) {
                // With targets child then parent, the child is already in the set when the
                // parent's subtree is collected, so it is listed once. Both still become roots
                // until the filter below drops the child.
                if (inPass.insert(member).second) {
                    objects.push_back(member);
                }
            }
            objectRoots.push_back(gameObject);
        } else if (auto* component = dynamic_cast<Component*>(object)) {
            inPass.insert(component);
            lonelyComponents.push_back(component);
        } else {
            inPass.insert(object);
            assets.push_back(object);
        }
    }
    // A target inside another target's subtree is freed with it.
    objectRoots.erase(std::remove_if(objectRoots.begin(), objectRoots.end(),
                                     [&inPass](GameObject* object) {
                                         // The walk starts at the parent because the object itself
                                         // is in the set and would always match.
                                         for (GameObject* p = object->Parent(); p != nullptr; p = p->Parent()) {
                                             if (inPass.count(p) != 0) {
                                                 return true;
                                             }
                                         }
                                         return false;
                                     }),
                      objectRoots.end());
    // A component whose game object is in the pass is collected again through that object. Keeping
    // it here would run its callbacks twice and later touch a freed owner.
    lonelyComponents.erase(
        std::remove_if(lonelyComponents.begin(), lonelyComponents.end(),
                       [&inPass](Component* component) { return inPass.count(component->gameObject().Get()) != 0; }),
        lonelyComponents.end());

    std::vector<Component*> components;
    for (GameObject* object : objects) {
        object->destroying_ = true;
        for (const auto& component : object->Components()) {
            components.push_back(component.get());
        }
    }
    for (Component* component : lonelyComponents) {
        components.push_back(component);
    }
    // Marking is finished before the first callback, so StartRoutine refuses new coroutines on
    // these components and a nested destroy of them does nothing.
    for (Component* component : components) {
        component->destroying_ = true;
    }
    for (Object* asset : assets) {
        asset->destroying_ = true;
    }

    // Every teardown callback runs while all objects of the pass are still readable.
    for (Component* component : components) {
        // Routines end before OnDisable runs, and this loop covers all components before the first
        // OnDestroy in the next one.
        StopRoutinesOf(*component);
        DeactivateComponent(*component);
    }
    for (Component* component : components) {
        // Components that never woke get no OnDestroy. The guard logs an escaping exception so
        // that the remaining callbacks still run.
        if (component->awoken_) {
            Guard(component, [component] { component->OnDestroy(); });
        }
    }

    for (GameObject* root : objectRoots) {
        // Detach hands over ownership of the root, and the reset on the next line frees it
        // together with its subtree.
        auto owned = root->Detach();
        owned.reset();
    }
    for (Component* component : lonelyComponents) {
        component->gameObject()->RemoveComponent(component);
    }
    for (Object* asset : assets) {
        auto it = std::find_if(assets_.begin(), assets_.end(), [asset](const auto& a) { return a.get() == asset; });
        if (it != assets_.end()) {
            assets_.erase(it);
        } else {
            // Owned elsewhere (by a kit or a test): it only stops being alive.
            asset->ReleaseSlot();
        }
    }
}

}  // namespace corvane::platform
