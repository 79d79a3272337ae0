#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/render/Material.h"

namespace corvane::platform {

// Base of the components that would draw something. Reading `material()` or `materials()` gives this renderer
// private copies of its shared materials the first time (named "<name> (Instance)"), so other renderers that
// share the asset are unaffected; later reads return the same copies. A material given through `SetMaterial`
// counts as this renderer's own and is not copied again.
class Renderer : public Component {
public:
    Renderer() = default;
    // A copied renderer shares the materials but owns none of them: it makes its own copies on first access.
    Renderer(const Renderer& other);

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { ChangeEnabled(enabled, enabled_); }
    bool IsEnabledSelf() const override { return enabled_; }

    Ref<Material> sharedMaterial() const;
    void SetSharedMaterial(const Ref<Material>& material);
    const std::vector<Ref<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<Ref<Material>> materials);

    Ref<Material> material();
    void SetMaterial(const Ref<Material>& material);
    std::vector<Ref<Material>> materials();
    void SetMaterials(std::vector<Ref<Material>> materials);

    // Bounds in the object's own space, and the world-space box around them.
    Bounds localBounds() const { return LocalBounds(); }
    void SetLocalBounds(const Bounds& bounds) { localBounds_ = bounds; }
    Bounds bounds() const;

    bool isVisible() const { return enabled_ && IsActiveAndEnabledInternal(); }

    // How many material copies this renderer has made (for tests and the host).
    int InstancedMaterialCount() const { return instancedCount_; }

protected:
    virtual Bounds LocalBounds() const { return localBounds_; }

private:
    Ref<Material> InstanceAt(std::size_t index);

    std::vector<Ref<Material>> materials_;
    std::vector<bool> owned_;
    Bounds localBounds_;
    int instancedCount_ = 0;
    bool enabled_ = true;
};

}  // namespace corvane::platform
