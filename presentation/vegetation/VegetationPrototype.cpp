/*
 * Resolves the kit's prototype in two steps, from the prefab to its marker component and from the
 * marker to the prototype it names, with a separate message when the marker or the prototype is
 * missing.
 */
#include "presentation/vegetation/VegetationPrototype.h"

#include "platform/core/Errors.h"

namespace corvane {

using namespace corvane::platform;

Ref<GPUInstancerPrototype> VegetationPrototype::KitPrototype() const {
    const Ref<GPUInstancerPrefab> marker = Prefab->GetComponent<GPUInstancerPrefab>();
    if (!marker) {
        throw NullReferenceError("The vegetation prototype's prefab is not an instanced prefab.");
    }
    Ref<GPUInstancerPrototype> prototype = marker->prefabPrototype();
    if (!prototype) {
        throw NullReferenceError("The vegetation prototype's prefab names no instancer prototype.");
    }
    return prototype;
}

}  // namespace corvane
