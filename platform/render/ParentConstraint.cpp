/*
 * Stores a list of weighted sources with their offsets and, in LateUpdate, folds them into one
 * world pose. Every indexed accessor goes through At, so a bad index throws before the list is
 * touched. The pass accumulates a weighted position sum and a running rotation blend, then mixes
 * the result with the rest pose and writes it to the object's transform.
 */
#include "platform/render/ParentConstraint.h"

#include <string>

#include "platform/core/Errors.h"
#include "platform/math/Quaternion.h"

namespace corvane::platform {

ParentConstraint::Entry& ParentConstraint::At(int index) {
    if (index < 0 || index >= sourceCount()) {
        throw ArgumentOutOfRangeError("index", "Constraint source index " + std::to_string(index) + " is out of range");
    }
    return sources_[static_cast<std::size_t>(index)];
}

const ParentConstraint::Entry& ParentConstraint::At(int index) const {
    // Shares the range check of the overload above; the cast is harmless because At itself changes
    // nothing.
    return const_cast<ParentConstraint*>(this)->At(index);
}

int ParentConstraint::AddSource(const ConstraintSource& source) {
    sources_.push_back({source, Vector3::zero(), Vector3::zero()});
    return sourceCount() - 1;
}

void ParentConstraint::RemoveSource(int index) {
    // Called only for its range check, since erasing at an invalid iterator is undefined
    // behaviour.
    At(index);
    sources_.erase(sources_.begin() + index);
}

ConstraintSource ParentConstraint::GetSource(int index) const {
    return At(index).source;
}

void ParentConstraint::SetSource(int index, const ConstraintSource& source) {
    At(index).source = source;
}

Vector3 ParentConstraint::GetTranslationOffset(int index) const {
    return At(index).translationOffset;
}

void ParentConstraint::SetTranslationOffset(int index, const Vector3& offset) {
    At(index).translationOffset = offset;
}

Vector3 ParentConstraint::GetRotationOffset(int index) const {
    return At(index).rotationOffset;
}

void ParentConstraint::SetRotationOffset(int index, const Vector3& euler) {
    At(index).rotationOffset = euler;
}

void ParentConstraint::LateUpdate() {
    if (!constraintActive_) {
        return;
    }
    Vector3 position = Vector3::zero();
    Quaternion rotation = Quaternion::identity();
    float total = 0.0f;
    for (const Entry& entry : sources_) {
        const Transform* source = entry.source.sourceTransform.Get();
        if (source == nullptr || entry.source.weight <= 0.0f) {
            continue;
        }
        const Vector3 sourcePosition = source->TransformPoint(entry.translationOffset);
        const Quaternion sourceRotation = source->rotation() * Quaternion::Euler(entry.rotationOffset);
        total += entry.source.weight;
        // The sum is divided by the total weight after the loop. Rotations cannot be averaged that
        // way, so they are blended as they come: weights 1, 1 and 2 give Slerp factors 1/2 and
        // then 2/4, leaving final shares of 1/4, 1/4 and 1/2.
        position += sourcePosition * entry.source.weight;
        // Running blend: each source pulls the rotation by its share of the weight so far.
        rotation = total == entry.source.weight
                       ? sourceRotation
                       : Quaternion::Slerp(rotation, sourceRotation, entry.source.weight / total);
    }
    // With no usable source the pose stays untouched, not even moved to rest, and the division
    // below cannot hit zero.
    if (total <= 0.0f) {
        return;
    }
    position = position / total;
    Transform& own = *transform();
    // The rest values are local to the parent, while the blended pose is in world space, so they
    // are converted before mixing.
    const Vector3 restPosition = own.parent() ? own.parent()->TransformPoint(translationAtRest_) : translationAtRest_;
    const Quaternion restRotation = own.parent() ? own.parent()->rotation() * Quaternion::Euler(rotationAtRest_)
                                                 : Quaternion::Euler(rotationAtRest_);
    own.SetPositionAndRotation(Vector3::Lerp(restPosition, position, weight_),
                               Quaternion::Slerp(restRotation, rotation, weight_));
}

}  // namespace corvane::platform
