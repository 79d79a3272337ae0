#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"
#include "platform/render/GPUInstancerPrototype.h"

namespace corvane {

// What a painted set paints: a prefab that the instancing kit knows as one of its prototypes.
class VegetationPrototype : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;

    platform::Ref<platform::GameObject> Prefab;

    // The kit's prototype named by the prefab. A missing prefab or a prefab without a kit prototype raises a
    // null-reference error.
    platform::Ref<platform::GPUInstancerPrototype> KitPrototype() const;
};

}  // namespace corvane
