// Contact and trigger delivery: after each step the touching pairs are read from Bullet, compared with those
// of the step before, and each pair that met or parted is reported to the components of both sides.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PairRules.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldBullet.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

// A callback to deliver after the step, with everything it needs kept by reference and id.
struct PhysicsWorld::PendingEvent {
    bool enter = true;
    bool trigger = false;
    // Taken from the pair key, so idA is the lower id; delivery uses both ids to check that each
    // collider is still registered.
    int idA = 0;
    int idB = 0;
    Ref<Collider> a;
    Ref<Collider> b;
    Ref<Rigidbody> bodyA;
    Ref<Rigidbody> bodyB;
    Vector3 velocityA;
    Vector3 velocityB;
    // Normals point towards side A. Empty for exits and for trigger pairs.
    std::vector<ContactPoint> contactsForA;
};

// An exit for each pair that parted (or turned from trigger to collision or back), then an enter for each pair
// that met, delivered after the pairs are recorded.
void PhysicsWorld::ReportContacts() {
    std::map<std::pair<int, int>, Touch> touching;
    CollectContacts(touching);
    std::vector<PendingEvent> events;
    auto makeEvent = [this](bool enter, const std::pair<int, int>& key, const Touch& touch) {
        PendingEvent event;
        event.enter = enter;
        event.trigger = touch.trigger;
        event.idA = key.first;
        event.idB = key.second;
        // at() throws on an unknown id, so a pair in touching_ must not outlive either collider's
        // entry.
        const ColliderEntry& a = *entries_.at(key.first);
        const ColliderEntry& b = *entries_.at(key.second);
        event.a = Ref<Collider>(a.collider);
        event.b = Ref<Collider>(b.collider);
        if (a.body != nullptr) {
            event.bodyA = Ref<Rigidbody>(a.body->rigidbody);
        }
        if (b.body != nullptr) {
            event.bodyB = Ref<Rigidbody>(b.body->rigidbody);
        }
        event.velocityA = StepVelocityOf(a);
        event.velocityB = StepVelocityOf(b);
        if (enter) {
            event.contactsForA = touch.contacts;
        }
        return event;
    };
    // Both maps key a pair as (lower id, higher id), so a lookup works whichever way round Bullet
    // reports the pair. If pair (3, 7) was a collision and is now a trigger, this loop queues a
    // collision exit from the old touch and the next loop a trigger enter from the new one.
    for (const auto& [key, touch] : touching_) {
        const auto now = touching.find(key);
        if (now == touching.end() || now->second.trigger != touch.trigger) {
            events.push_back(makeEvent(false, key, touch));
        }
    }
    for (const auto& [key, touch] : touching) {
        const auto before = touching_.find(key);
        if (before == touching_.end() || before->second.trigger != touch.trigger) {
            events.push_back(makeEvent(true, key, touch));
        }
    }
    // Recorded before any callback runs: a callback that leads to ForgetTouches then edits the new
    // map, while delivery walks only the local event list.
    touching_ = std::move(touching);
    DeliverEvents(events);
}

// A collider without a body counts as at rest, so it adds nothing to the relative velocity of a
// collision.
Vector3 PhysicsWorld::StepVelocityOf(const ColliderEntry& entry) const {
    return entry.body != nullptr ? entry.body->stepStartVelocity : Vector3::zero();
}

// Works point by point, not manifold by manifold: a compound body has one collision object for
// several colliders, so the points of one manifold can belong to different pairs.
void PhysicsWorld::CollectContacts(std::map<std::pair<int, int>, Touch>& touching) const {
    btDispatcher& dispatcher = *bullet_->world.getDispatcher();
    const int manifolds = dispatcher.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const btCollisionObject* object0 = manifold->getBody0();
        const btCollisionObject* object1 = manifold->getBody1();
        for (int c = 0; c < manifold->getNumContacts(); ++c) {
            const btManifoldPoint& point = manifold->getContactPoint(c);
            const ColliderEntry* e0 = EntryAt(object0, point.m_index0);
            const ColliderEntry* e1 = EntryAt(object1, point.m_index1);
            if (e0 == nullptr || e1 == nullptr || e0 == e1 || !EligiblePair(*e0, *e1)) {
                continue;
            }
            const bool trigger = e0->isTrigger || e1->isTrigger;
            // Bullet keeps points that are still slightly apart. A gap of 0.005 counts as touching
            // between solid colliders, whose limit is 0.01, but not for a trigger, which needs a
            // distance of zero or less.
            if (point.getDistance() > (trigger ? 0.0f : kContactOffset)) {
                continue;
            }
            const bool zeroIsLow = e0->id < e1->id;
            const ColliderEntry& low = zeroIsLow ? *e0 : *e1;
            const ColliderEntry& high = zeroIsLow ? *e1 : *e0;
            // The first accepted point creates the touch and later points of the same pair add to
            // it, so a pair is reported once however many points it has.
            Touch& touch = touching[{low.id, high.id}];
            touch.trigger = trigger;
            if (!trigger) {
                // Bullet's normal points from body 1 towards body 0.
                const Vector3 normal = FromBt(point.m_normalWorldOnB);
                ContactPoint contact;
                contact.point = FromBt(point.getPositionWorldOnB());
                // Turned so that it points towards the lower id's collider. With ids 5 for e0 and
                // 2 for e1, Bullet's normal points towards 5 and is negated to point towards 2.
                contact.normal = zeroIsLow ? normal : -normal;
                contact.separation = point.getDistance();
                contact.SetColliders(Ref<Collider>(low.collider), Ref<Collider>(high.collider));
                touch.contacts.push_back(std::move(contact));
            }
        }
    }
}

// Drops the pairs without queuing exit events. The id can be either half of a key, so the whole
// map is scanned.
void PhysicsWorld::ForgetTouches(int id) {
    for (auto it = touching_.begin(); it != touching_.end();) {
        it = it->first.first == id || it->first.second == id ? touching_.erase(it) : std::next(it);
    }
}

namespace {

// Every component of the object, looked up again by reference before each call so callbacks may destroy
// or add components freely.
template <class Call>
void CallEveryComponent(const Ref<GameObject>& object, Call call) {
    if (!object) {
        return;
    }
    // Calls run over this copy because a callback may change the object's own list; a component
    // added meanwhile is not called in this pass.
    std::vector<Ref<Component>> components;
    for (const auto& component : object->Components()) {
        components.emplace_back(component.get());
    }
    for (const auto& component : components) {
        if (Component* target = component.Get()) {
            Engine::Guard(target, [&] { call(*target); });
        }
    }
}

}  // namespace

void PhysicsWorld::DeliverEvents(std::vector<PendingEvent>& events) {
    // A live collider is not enough: it must still be registered under the id it had when the
    // event was made. One that an earlier callback took out of the world gets no more of these
    // events.
    auto stillThere = [this](int id, const Ref<Collider>& collider) {
        const auto it = entries_.find(id);
        return collider && it != entries_.end() && it->second->collider == collider.Get();
    };
    for (PendingEvent& event : events) {
        for (int side = 0; side < 2; ++side) {
            // Tested again for the second side, since the first side's callbacks may have removed
            // either collider; the rest of this event is then dropped and the next one goes on.
            if (!stillThere(event.idA, event.a) || !stillThere(event.idB, event.b)) {
                break;
            }
            const Ref<Collider>& self = side == 0 ? event.a : event.b;
            const Ref<Collider>& other = side == 0 ? event.b : event.a;
            const Ref<Rigidbody>& selfBody = side == 0 ? event.bodyA : event.bodyB;
            if (event.trigger) {
                const Ref<GameObject> own = self->gameObject();
                const Ref<GameObject> bodyObject = selfBody ? selfBody->gameObject() : Ref<GameObject>();
                auto notify = [&](Component& component) {
                    // Looked up for each component, as the callback before it may have destroyed
                    // the other collider.
                    if (Collider* otherCollider = other.Get()) {
                        if (event.enter) {
                            component.OnTriggerEnter(*otherCollider);
                        } else {
                            component.OnTriggerExit(*otherCollider);
                        }
                    }
                };
                CallEveryComponent(own, notify);
                // A trigger event reaches both the collider's object and its body's object, but
                // only once when they are the same. A collision goes to a single object, the
                // body's if there is one.
                if (bodyObject && bodyObject != own) {
                    CallEveryComponent(bodyObject, notify);
                }
            } else {
                const Vector3 selfVelocity = side == 0 ? event.velocityA : event.velocityB;
                const Vector3 otherVelocity = side == 0 ? event.velocityB : event.velocityA;
                // Copied for each side, so the flip for side B leaves the event's contacts as they
                // were. A normal of (0, 1, 0) for A becomes (0, -1, 0) for B; point and separation
                // stay the same.
                std::vector<ContactPoint> contacts = event.contactsForA;
                if (side == 1) {
                    for (ContactPoint& contact : contacts) {
                        contact.normal = -contact.normal;
                        contact.SetColliders(event.b, event.a);
                    }
                }
                // Velocity of the other side as seen from this one: a body falling at (0, -5, 0)
                // onto a collider without a body gets (0, 5, 0), and the other side gets (0, -5,
                // 0).
                Collision collision(other, otherVelocity - selfVelocity, std::move(contacts));
                const Ref<GameObject> target = selfBody ? selfBody->gameObject() : self->gameObject();
                CallEveryComponent(target, [&](Component& component) {
                    if (event.enter) {
                        component.OnCollisionEnter(collision);
                    } else {
                        component.OnCollisionExit(collision);
                    }
                });
            }
        }
    }
}

}  // namespace corvane::platform
