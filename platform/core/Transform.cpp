/*
 * Keeps a local pose per object and derives world values by walking up the parent chain on each
 * call. World setters convert into the parent's space and end in the local setters, where
 * PoseChanged takes a new stamp. The stamps decide when the cached inverse matrix is rebuilt, and
 * stamping also enters the transform in the shared list of changes, whose entries and listedAt_
 * indices must agree. Reparenting and reordering move the owning game object by pairing Detach
 * with Attach.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace corvane::platform {

namespace {
// A zero parent scale cannot be undone, so the local scale becomes 0 instead of infinity or NaN.
float SafeDivide(float value, float by) {
    return by != 0.0f ? value / by : 0.0f;
}
}  // namespace

// Copies the pose but not the stamp, the list place or the cached inverse, since those belong to
// one object; Stamp then gives the copy its own.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      hasChanged_(other.hasChanged_) {
    Stamp();
}

Transform::~Transform() {
    if (listedAt_ == kUnlisted) {
        return;
    }
    // Leaves a hole rather than erasing, because the other transforms hold indices into the list.
    changed_[listedAt_] = nullptr;
    ++destroyedListed_;
    // Objects created and destroyed while no one clears the list must not grow it for ever.
    if (destroyedListed_ == changed_.size()) {
        changed_.clear();
        destroyedListed_ = 0;
    } else if (destroyedListed_ > 64 && destroyedListed_ * 2 > changed_.size()) {
        // Waits until the holes pass both 64 and half the list, for example 65 of 129, so the cost
        // is spread over many destructions.
        CompactChangedTransforms();
    }
}

void Transform::ClearChangedTransforms() {
    for (Transform* transform : changed_) {
        if (transform != nullptr) {
            // Lets the next Stamp list it again; a stale index would also make the destructor
            // write outside the cleared list.
            transform->listedAt_ = kUnlisted;
        }
    }
    changed_.clear();
    destroyedListed_ = 0;
}

void Transform::CompactChangedTransforms() {
    std::size_t kept = 0;
    for (Transform* transform : changed_) {
        if (transform != nullptr) {
            transform->listedAt_ = kept;
            // kept never passes the read position, so writing in place overwrites no unread entry.
            changed_[kept++] = transform;
        }
    }
    changed_.resize(kept);
    destroyedListed_ = 0;
}

void Transform::PoseChanged() {
    hasChanged_ = true;
    Stamp();
}

// A missing or destroyed owner throws as its reference would.
GameObject& Transform::Owner() const {
    GameObject* owner = OwnerObject();
    if (owner == nullptr || !owner->Slot() || owner->Slot()->object == nullptr) {
        return *gameObject();
    }
    return *owner;
}

// What parent->transform().Get() answers, without a reference's count.
Transform* Transform::ParentTransform() const {
    const GameObject* parent = Owner().Parent();
    if (parent == nullptr || parent->Components().empty()) {
        return nullptr;
    }
    auto* transform = static_cast<Transform*>(parent->Components().front().get());
    const auto& slot = transform->Slot();
    return slot && slot->object != nullptr ? transform : nullptr;
}

void Transform::SetLocalPosition(const Vector3& position) {
    localPosition_ = position;
    PoseChanged();
}

void Transform::SetLocalRotation(const Quaternion& rotation) {
    localRotation_ = Quaternion::Normalize(rotation);
    PoseChanged();
}

void Transform::SetLocalScale(const Vector3& scale) {
    localScale_ = scale;
    PoseChanged();
}

Matrix4x4 Transform::localToWorldMatrix() const {
    const Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
    const Transform* parent = ParentTransform();
    // Only the parent's matrix matters here: under an unrotated parent at x 10 with scale 2, local
    // x 1 gives 12.
    return parent != nullptr ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& position) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

Quaternion Transform::rotation() const {
    const Transform* parent = ParentTransform();
    return parent != nullptr ? parent->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& rotation) {
    const Transform* parent = ParentTransform();
    // Undoes the parent's rotation on the left: a world turn of 120 degrees under a parent turned
    // 90 about the same axis leaves 30 locally.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::lossyScale() const {
    const Transform* parent = ParentTransform();
    // Multiplies per axis and ignores rotation between levels, so it is approximate when a rotated
    // child sits under a non-uniform scale.
    return parent != nullptr ? Vector3::Scale(parent->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return localToWorldMatrix().MultiplyPoint3x4(point);
}

std::uint64_t Transform::ChainStamp() const {
    std::uint64_t stamp = changeStamp_;
    for (const Transform* parent = ParentTransform(); parent != nullptr; parent = parent->ParentTransform()) {
        stamp = std::max(stamp, parent->changeStamp_);
    }
    return stamp;
}

// Each stamp is higher than those before it, so a change anywhere in the chain, a new parent
// included, raises the chain's maximum: own 5 and parent 9 give 9, and a later write to either
// gives at least 10. The returned reference points into the cache, which a later call may
// overwrite.
const Matrix4x4& Transform::WorldToLocal() const {
    const std::uint64_t stamp = ChainStamp();
    if (!inverse_) {
        inverse_ = std::make_unique<InverseCache>();
    } else if (inverse_->chainStamp == stamp) {
        return inverse_->worldToLocal;
    }
    inverse_->worldToLocal = localToWorldMatrix().inverse();
    inverse_->chainStamp = stamp;
    return inverse_->worldToLocal;
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return WorldToLocal().MultiplyPoint3x4(point);
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    return localToWorldMatrix().MultiplyVector(vector);
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return WorldToLocal().MultiplyVector(vector);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    // A Self translation is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion eulerRotation = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        SetLocalRotation(localRotation_ * eulerRotation);
    } else {
        SetRotation(eulerRotation * rotation());
    }
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    const Vector3 worldAxis = relativeTo == Space::Self ? TransformDirection(axis) : axis;
    SetRotation(Quaternion::AngleAxis(angle, worldAxis) * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 forward = worldPosition - position();
    if (forward.sqrMagnitude() > 0.0f) {
        SetRotation(Quaternion::LookRotation(forward, worldUp));
    }
}

Ref<Transform> Transform::parent() const {
    Transform* parent = ParentTransform();
    return parent != nullptr ? Ref<Transform>(parent) : Ref<Transform>();
}

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays) {
    GameObject& self = Owner();
    GameObject* newParent = parent ? parent->gameObject().Get() : nullptr;
    // Checked before anything changes, so a refused parent leaves the hierarchy as it was.
    for (GameObject* ancestor = newParent; ancestor != nullptr; ancestor = ancestor->Parent()) {
        if (ancestor == &self) {
            throw InvalidOperationError("Cannot make '" + self.name() + "' a child of itself or of its own child");
        }
    }
    if (newParent == self.Parent()) {
        return;
    }
    // Read before Detach, since these depend on the old parent chain.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = self.activeInHierarchy();

    auto owned = self.Detach();
    if (newParent != nullptr && newParent->OwningScene() != self.OwningScene()) {
        self.SetSceneRecursive(newParent->OwningScene());
    }
    GameObject* attachTo = newParent;
    const std::size_t end = attachTo != nullptr ? attachTo->Children().size() : self.OwningScene()->roots.size();
    self.Attach(std::move(owned), attachTo, end);

    if (worldPositionStays) {
        // These now convert through the new parent. A world scale of 6 under a parent scale of 2
        // becomes local 3.
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const Transform* newParentTransform = ParentTransform();
        const Vector3 parentScale = newParentTransform != nullptr ? newParentTransform->lossyScale() : Vector3::one();
        SetLocalScale(Vector3(SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                              SafeDivide(worldScale.z, parentScale.z)));
    }
    // Needed even when the local pose was kept, because the new parent alone can change the world
    // pose and must outdate cached inverses.
    PoseChanged();

    // Comes last, so the engine hears of an activation change with parent and pose already
    // settled.
    self.RefreshActiveInHierarchy();
    if (wasActive != self.activeInHierarchy() && Engine::HasCurrent()) {
        if (self.activeInHierarchy()) {
            Engine::Current().OnHierarchyActivated(self);
        } else {
            Engine::Current().OnHierarchyDeactivated(self);
        }
    }
}

Ref<Transform> Transform::root() const {
    GameObject* object = &Owner();
    while (object->Parent() != nullptr) {
        object = object->Parent();
    }
    return object->transform();
}

int Transform::childCount() const {
    return static_cast<int>(Owner().Children().size());
}

Ref<Transform> Transform::GetChild(int index) const {
    const auto& children = Owner().Children();
    if (index < 0 || static_cast<std::size_t>(index) >= children.size()) {
        throw IndexOutOfRangeError("Transform child out of bounds");
    }
    return children[static_cast<std::size_t>(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    return static_cast<int>(Owner().SiblingIndex());
}

void Transform::SetSiblingIndex(int index) {
    GameObject& self = Owner();
    GameObject* parent = self.Parent();
    auto owned = self.Detach();
    // The index counts among the remaining siblings, as this one is already out: moving A to 1 in
    // A, B, C gives B, A, C. Negatives become 0 before the cast, which would otherwise make them
    // huge.
    self.Attach(std::move(owned), parent, static_cast<std::size_t>(std::max(index, 0)));
}

void Transform::SetAsLastSibling() {
    GameObject& self = Owner();
    GameObject* parent = self.Parent();
    auto owned = self.Detach();
    self.Attach(std::move(owned), parent, static_cast<std::size_t>(-1));
}

bool Transform::IsChildOf(const Transform& parent) const {
    const GameObject* target = &parent.Owner();
    // Starts at this object itself, so a transform counts as a child of itself.
    for (const GameObject* object = &Owner(); object != nullptr; object = object->Parent()) {
        if (object == target) {
            return true;
        }
    }
    return false;
}

// Follows direct children one name at a time and takes the first match in sibling order: for
// "arm/hand" it finds arm, moves start to 4 and seeks hand beneath it. An empty part, as after a
// trailing slash, matches only a child with an empty name.
Ref<Transform> Transform::Find(const std::string& path) const {
    const GameObject* current = &Owner();
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (const auto& child : current->Children()) {
            if (child->name() == part) {
                next = child.get();
                break;
            }
        }
        if (next == nullptr) {
            return Ref<Transform>();
        }
        current = next;
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    return current->transform();
}

void Transform::DetachChildren() {
    // Each SetParent takes a child off the list, so the count is read again every time.
    while (childCount() > 0) {
        GetChild(childCount() - 1)->SetParent(Ref<Transform>(), true);
    }
}

}  // namespace corvane::platform
