#pragma once

#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

struct ConstraintSource {
    Ref<Transform> sourceTransform;
    float weight = 1.0f;
};

// Moves its object as if it were a child of its sources: while active, after the frame's late updates, the
// object takes the weighted pose of each source moved by that source's offsets (in the source's space), blended
// with the rest pose by the constraint's weight. Sources that are gone or weigh nothing are skipped.
class ParentConstraint : public Behaviour {
public:
    ParentConstraint() = default;
    ParentConstraint(const ParentConstraint& other) = default;

    bool constraintActive() const { return constraintActive_; }
    void SetConstraintActive(bool active) { constraintActive_ = active; }
    float weight() const { return weight_; }
    void SetWeight(float weight) { weight_ = weight; }
    bool locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }
    Vector3 translationAtRest() const { return translationAtRest_; }
    void SetTranslationAtRest(const Vector3& value) { translationAtRest_ = value; }
    Vector3 rotationAtRest() const { return rotationAtRest_; }
    void SetRotationAtRest(const Vector3& euler) { rotationAtRest_ = euler; }

    int sourceCount() const { return static_cast<int>(sources_.size()); }
    // Adds a source with zero offsets; its index.
    int AddSource(const ConstraintSource& source);
    void RemoveSource(int index);
    ConstraintSource GetSource(int index) const;
    void SetSource(int index, const ConstraintSource& source);
    Vector3 GetTranslationOffset(int index) const;
    void SetTranslationOffset(int index, const Vector3& offset);
    Vector3 GetRotationOffset(int index) const;
    void SetRotationOffset(int index, const Vector3& euler);

    void LateUpdate() override;

private:
    struct Entry {
        ConstraintSource source;
        Vector3 translationOffset;
        Vector3 rotationOffset;
    };
    Entry& At(int index);
    const Entry& At(int index) const;

    std::vector<Entry> sources_;
    bool constraintActive_ = false;
    float weight_ = 1.0f;
    bool locked_ = false;
    Vector3 translationAtRest_;
    Vector3 rotationAtRest_;
};

}  // namespace corvane::platform
