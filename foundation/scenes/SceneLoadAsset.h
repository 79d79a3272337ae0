#pragma once

#include "platform/core/ScriptableObject.h"

namespace corvane {

// A scene load that menus and buttons ask for, described as a data asset.
class SceneLoadAsset : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;

    // Hands the described request to the scene loader (which refuses it while another load runs).
    virtual void Load() = 0;
};

}  // namespace corvane
