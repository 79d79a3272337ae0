/*
 * Manages material slots with copy-on-first-access and derives the world-space box. materials_ and
 * owned_ run in parallel, so whatever changes the number of slots must resize both. The shared
 * setters clear the ownership flags and the plain setters set them; InstanceAt reads them to
 * decide whether a slot still needs copying.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <limits>

#include "platform/core/Transform.h"

namespace corvane::platform {

// The count of copies made is not carried over and starts at zero.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      owned_(other.materials_.size(), false),
      localBounds_(other.localBounds_),
      enabled_(other.enabled_) {}

Ref<Material> Renderer::sharedMaterial() const {
    return materials_.empty() ? Ref<Material>() : materials_.front();
}

void Renderer::SetSharedMaterial(const Ref<Material>& material) {
    if (materials_.empty()) {
        materials_.push_back(material);
        owned_.push_back(false);
    } else {
        materials_.front() = material;
        owned_.front() = false;
    }
}

void Renderer::SetSharedMaterials(std::vector<Ref<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), false);
}

Ref<Material> Renderer::InstanceAt(std::size_t index) {
    Ref<Material>& slot = materials_[index];
    // Empty slots stay empty, and an owned material is returned as is. Ownership is kept per slot,
    // so one shared material in two slots yields two separate copies.
    if (!slot || owned_[index]) {
        return slot;
    }
    auto copy = Material::Create(slot);
    copy->SetName(slot->name() + " (Instance)");
    slot = copy;
    owned_[index] = true;
    ++instancedCount_;
    return copy;
}

Ref<Material> Renderer::material() {
    return materials_.empty() ? Ref<Material>() : InstanceAt(0);
}

void Renderer::SetMaterial(const Ref<Material>& material) {
    SetSharedMaterial(material);
    // The call before guarantees at least one slot, so front() is valid even if the list was
    // empty.
    owned_.front() = true;
}

std::vector<Ref<Material>> Renderer::materials() {
    std::vector<Ref<Material>> result;
    result.reserve(materials_.size());
    for (std::size_t i = 0; i < materials_.size(); ++i) {
        result.push_back(InstanceAt(i));
    }
    return result;
}

void Renderer::SetMaterials(std::vector<Ref<Material>> materials) {
    materials_ = std::move(materials);
    owned_.assign(materials_.size(), true);
}

Bounds Renderer::bounds() const {
    const Bounds local = LocalBounds();
    const Transform& t = *transform();
    // Starts as an inverted box, so the first corner replaces both limits.
    Vector3 min(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                std::numeric_limits<float>::max());
    Vector3 max = -min;
    for (int corner = 0; corner < 8; ++corner) {
        // The three low bits of corner pick the sign per axis: 5 is binary 101, giving (1, -1, 1).
        // All eight corners are needed, since under rotation any of them may become the outermost.
        const Vector3 sign((corner & 1) != 0 ? 1.0f : -1.0f, (corner & 2) != 0 ? 1.0f : -1.0f,
                           (corner & 4) != 0 ? 1.0f : -1.0f);
        const Vector3 point = t.TransformPoint(local.center + Vector3::Scale(local.extents, sign));
        min = Vector3::Min(min, point);
        max = Vector3::Max(max, point);
    }
    Bounds world;
    world.SetMinMax(min, max);
    return world;
}

}  // namespace corvane::platform
