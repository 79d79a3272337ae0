// The simulation step: the bodies' pending moves, forces and velocity changes go into Bullet, Bullet steps,
// and the simulated poses go back to the transforms.
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldBullet.h"
#include "platform/physics/Rigidbody.h"

namespace corvane::platform {

namespace {

// Three basis rows, then the origin. AfterStep compares these floats exactly, so even a tiny
// change counts as a new pose.
std::array<float, 12> PoseKey(const btTransform& pose) {
    const btMatrix3x3& basis = pose.getBasis();
    const btVector3& origin = pose.getOrigin();
    return {basis[0].x(), basis[0].y(), basis[0].z(), basis[1].x(), basis[1].y(), basis[1].z(),
            basis[2].x(), basis[2].y(), basis[2].z(), origin.x(),   origin.y(),   origin.z()};
}

// The newest change stamp of the transform and its ancestors.
std::uint64_t ChainStamp(const GameObject& object) {
    // The highest stamp stands for the whole chain, because a moved ancestor moves the object too:
    // 40 here, 55 on the parent and 12 above it give 55.
    std::uint64_t stamp = TransformOf(object).changeStamp();
    for (const GameObject* link = object.Parent(); link != nullptr; link = link->Parent()) {
        stamp = std::max(stamp, TransformOf(*link).changeStamp());
    }
    return stamp;
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    // BeforeStep divides by dt, so zero must not get through.
    if (dt <= 0.0f) {
        return;
    }
    // The order matters: Sync brings bodies and colliders in line with their transforms,
    // BeforeStep lays pending moves over that pose, and AfterStep writes the transforms before
    // contacts are reported.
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
                // A move from x 1 to x 3 with dt 0.02 gives 100 units per second; one that only
                // turns the body gives zero.
                body.stepStartVelocity = (target - FromBt(current.getOrigin())) / dt;
                body.kinematicMove = true;
            }
        } else {
            if (rigidbody.pendingPosition_ || rigidbody.pendingRotation_) {
                const btTransform pose = PoseOf(rigidbody.pendingPosition_.value_or(FromBt(current.getOrigin())),
                                                rigidbody.pendingRotation_.value_or(FromBt(current.getRotation())));
                b.setWorldTransform(pose);
                // Moving the interpolation pose too makes this a jump, with no velocity derived
                // from it, unlike the kinematic move above.
                b.setInterpolationWorldTransform(pose);
                bullet_->world.updateSingleAabb(&b);
                body.kinematicMove = true;
            }
            Vector3 velocity = FromBt(b.getLinearVelocity()) + body.pendingVelocityChange;
            Vector3 angular = FromBt(b.getAngularVelocity()) + body.pendingAngularVelocityChange;
            // Drag 2 at dt 0.02 scales by 0.96; drag 60 would give -0.2 and reverse the motion, so
            // the factor stops at zero. ApplyBodySettings zeroes Bullet's own damping, so drag
            // acts once.
            velocity *= std::max(0.0f, 1.0f - rigidbody.drag() * dt);
            angular *= std::max(0.0f, 1.0f - rigidbody.angularDrag() * dt);
            if (rigidbody.freezeRotation()) {
                angular = Vector3::zero();
            } else if (angular.magnitude() > rigidbody.maxAngularVelocity()) {
                angular = angular.normalized() * rigidbody.maxAngularVelocity();
            }
            // A non-zero push or a pending move wakes a sleeping body here; without one, the
            // velocities worked out above are not written to it.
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
            // Taken after drag and velocity changes, but before Bullet integrates this step's
            // forces.
            body.stepStartVelocity = FromBt(b.getLinearVelocity());
        }
        // Requests last one step. Forces and velocity changes queued on a kinematic body are
        // dropped here unused.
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
        // Kinematic bodies are written back only after a requested move, others while awake or
        // moved, so a resting body leaves its transform alone.
        if (rigidbody.isKinematic() ? !body.kinematicMove : !(b.isActive() || body.kinematicMove)) {
            continue;
        }
        if (!rigidbody.isKinematic()) {
            const Vector3 angular = FromBt(b.getAngularVelocity());
            // Contacts and torques during the step may have spun the body past the limit applied
            // in BeforeStep.
            if (angular.magnitude() > rigidbody.maxAngularVelocity()) {
                b.setAngularVelocity(ToBt(angular.normalized() * rigidbody.maxAngularVelocity()));
            }
        }
        body.kinematicMove = false;
        const btTransform& pose = b.getWorldTransform();
        const GameObject& owner = *rigidbody.gameObject();
        Transform& transform = const_cast<Transform&>(TransformOf(owner));
        const std::array<float, 12> key = PoseKey(pose);
        // An equal pose alone is not enough: if the transform or an ancestor was written since,
        // the raised stamp shows that the pose must be written again.
        if (key == body.writtenPose && body.writtenStamp != 0 && ChainStamp(owner) == body.writtenStamp) {
            // The transform already holds this pose from the last write: writing it again would leave it as it
            // is and only queue the body's colliders for a refresh that finds them unmoved. What that write
            // would still have done is kept: the flag.
            transform.SetHasChanged(true);
            continue;
        }
        transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Read back from the transform rather than from Bullet, since SyncBodyPose compares
        // exactly: a rounding difference would look like a teleport and wake the body.
        body.seenPosition = transform.position();
        body.seenRotation = transform.rotation();
        body.writtenPose = key;
        // Taken after the write, which itself raises the stamp.
        body.writtenStamp = ChainStamp(owner);
    }
}

}  // namespace corvane::platform
