// The simulation step: the bodies' pending moves, forces and velocity changes go into Bullet, Bullet steps,
// and the simulated poses go back to the transforms.
#include <algorithm>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldBullet.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) {
        return;
    }
    Sync();
    MoveBulletObjects();
    BeforeStep(dt);
    bullet_->StepSimulation(dt);
    AfterStep();
    ReportContacts();
}

void PhysicsWorld::BeforeStep(float dt) {
    for (auto& entry : bodies_) {
        BodyEntry& body = *entry;
        Rigidbody& rigidbody = *body.rigidbody;
        btRigidBody& b = *body.body;
        const btTransform current = b.getWorldTransform();
        body.kinematicMove = false;
        if (rigidbody.isKinematic()) {
            body.stepStartVelocity = Vector3::zero();
            if (rigidbody.pendingPosition_ || rigidbody.pendingRotation_) {
                const Vector3 target = rigidbody.pendingPosition_.value_or(FromBt(current.getOrigin()));
                const Quaternion turn = rigidbody.pendingRotation_.value_or(FromBt(current.getRotation()));
                // The interpolation pose stays where the body was, so Bullet gives it the velocity of the move.
                b.setWorldTransform(PoseOf(target, turn));
                bullet_->world.updateSingleAabb(&b);
                body.stepStartVelocity = (target - FromBt(current.getOrigin())) / dt;
                body.kinematicMove = true;
            }
        } else {
            if (rigidbody.pendingPosition_ || rigidbody.pendingRotation_) {
                const btTransform pose = PoseOf(rigidbody.pendingPosition_.value_or(FromBt(current.getOrigin())),
                                                rigidbody.pendingRotation_.value_or(FromBt(current.getRotation())));
                b.setWorldTransform(pose);
                b.setInterpolationWorldTransform(pose);
                bullet_->world.updateSingleAabb(&b);
                body.kinematicMove = true;
            }
            Vector3 velocity = FromBt(b.getLinearVelocity()) + body.pendingVelocityChange;
            Vector3 angular = FromBt(b.getAngularVelocity()) + body.pendingAngularVelocityChange;
            velocity *= std::max(0.0f, 1.0f - rigidbody.drag() * dt);
            angular *= std::max(0.0f, 1.0f - rigidbody.angularDrag() * dt);
            if (rigidbody.freezeRotation()) {
                angular = Vector3::zero();
            } else if (angular.magnitude() > rigidbody.maxAngularVelocity()) {
                angular = angular.normalized() * rigidbody.maxAngularVelocity();
            }
            const bool pushed = body.pendingVelocityChange.sqrMagnitude() > 0.0f ||
                                body.pendingAngularVelocityChange.sqrMagnitude() > 0.0f ||
                                body.pendingForce.sqrMagnitude() > 0.0f || body.pendingTorque.sqrMagnitude() > 0.0f;
            if (pushed || body.kinematicMove) {
                b.activate(true);
            }
            if (b.isActive()) {
                b.setLinearVelocity(ToBt(velocity));
                b.setAngularVelocity(ToBt(angular));
            }
            b.applyCentralForce(ToBt(body.pendingForce));
            b.applyTorque(ToBt(body.pendingTorque));
            body.stepStartVelocity = FromBt(b.getLinearVelocity());
        }
        rigidbody.pendingPosition_.reset();
        rigidbody.pendingRotation_.reset();
        body.pendingForce = Vector3::zero();
        body.pendingTorque = Vector3::zero();
        body.pendingVelocityChange = Vector3::zero();
        body.pendingAngularVelocityChange = Vector3::zero();
    }
}

void PhysicsWorld::AfterStep() {
    for (auto& entry : bodies_) {
        BodyEntry& body = *entry;
        Rigidbody& rigidbody = *body.rigidbody;
        btRigidBody& b = *body.body;
        if (rigidbody.isKinematic() ? !body.kinematicMove : !(b.isActive() || body.kinematicMove)) {
            continue;
        }
        if (!rigidbody.isKinematic()) {
            const Vector3 angular = FromBt(b.getAngularVelocity());
            if (angular.magnitude() > rigidbody.maxAngularVelocity()) {
                b.setAngularVelocity(ToBt(angular.normalized() * rigidbody.maxAngularVelocity()));
            }
        }
        const btTransform& pose = b.getWorldTransform();
        Transform& transform = const_cast<Transform&>(TransformOf(*rigidbody.gameObject()));
        transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        body.seenPosition = transform.position();
        body.seenRotation = transform.rotation();
        body.kinematicMove = false;
    }
}

}  // namespace corvane::platform
