#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace corvane::platform {

enum class Space { World, Self };

// Position, rotation and scale of a game object, and its place in the hierarchy. Every game object has one,
// as its first component. World values are computed from the parent chain on demand.
class Transform final : public Component {
public:
    Transform() { Stamp(); }
    Transform(const Transform& other);
    ~Transform() override;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(const Vector3& forward) { SetRotation(Quaternion::LookRotation(forward)); }
    void SetRight(const Vector3& right) { SetRotation(Quaternion::FromToRotation(Vector3::right(), right)); }
    void SetUp(const Vector3& up) { SetRotation(Quaternion::FromToRotation(Vector3::up(), up)); }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return WorldToLocal(); }

    Vector3 TransformPoint(const Vector3& point) const;
    // The inverse world matrix is kept until this transform or an ancestor changes; main thread only.
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    Vector3 TransformDirection(const Vector3& direction) const { return rotation() * direction; }
    Vector3 InverseTransformDirection(const Vector3& direction) const {
        return Quaternion::Inverse(rotation()) * direction;
    }

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

    // Hierarchy.
    Ref<Transform> parent() const;
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    Ref<Transform> root() const;
    int childCount() const;
    Ref<Transform> GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& parent) const;
    Ref<Transform> Find(const std::string& path) const;
    void DetachChildren();

    // Set whenever the pose of this transform changes; the game or a kit clears it.
    bool hasChanged() const { return hasChanged_; }
    void SetHasChanged(bool changed) { hasChanged_ = changed; }

    // Change stamps for kits that keep world poses of their own (physics). Every change of this transform's
    // local pose, of its parent or of its object's layer gives it a new stamp from one process-wide count, so
    // a kit that remembers changeCount() at its last sync knows that nothing changed while the count stands
    // still, and that an object moved if its stamp or that of an ancestor is above the remembered count.
    // Transforms are written on the main thread only.
    std::uint64_t changeStamp() const { return changeStamp_; }
    static std::uint64_t changeCount() { return changeCount_; }

    // The same changes as a list, for a kit whose work should follow what changed rather than what exists:
    // every transform that took a stamp since the list was last cleared, once, in the order of its first stamp
    // since; nullptr where one was destroyed since. Its one reader (the physics world's sync) walks the listed
    // transforms and their children, then clears the list.
    static const std::vector<Transform*>& changedTransforms() { return changed_; }
    bool listedAsChanged() const { return listedAt_ != kUnlisted; }
    static void ClearChangedTransforms();

private:
    friend class GameObject;  // stamps the transform when the object's layer changes

    GameObject& Owner() const;
    Transform* ParentTransform() const;
    // The newest change stamp of this transform and its ancestors: any change to the world pose raises it.
    std::uint64_t ChainStamp() const;
    const Matrix4x4& WorldToLocal() const;
    // A write of the pose or the parent: sets hasChanged and takes a new stamp.
    void PoseChanged();
    void Stamp() {
        changeStamp_ = ++changeCount_;
        if (listedAt_ == kUnlisted) {
            listedAt_ = changed_.size();
            changed_.push_back(this);
        }
    }
    static void CompactChangedTransforms();

    static constexpr std::size_t kUnlisted = static_cast<std::size_t>(-1);
    static inline std::uint64_t changeCount_ = 0;
    static inline std::vector<Transform*> changed_;
    static inline std::size_t destroyedListed_ = 0;  // the nullptr entries of changed_

    Vector3 localPosition_ = Vector3::zero();
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_ = Vector3::one();
    bool hasChanged_ = true;
    std::uint64_t changeStamp_ = 0;
    std::size_t listedAt_ = kUnlisted;

    struct InverseCache {
        std::uint64_t chainStamp = 0;  // stamps start at 1: an empty cache never matches
        Matrix4x4 worldToLocal;
    };
    mutable std::unique_ptr<InverseCache> inverse_;  // made on first use, never copied
};

}  // namespace corvane::platform
