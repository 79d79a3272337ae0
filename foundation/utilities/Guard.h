#pragma once

#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

namespace corvane {

// Argument checks that raise the standard argument errors.
class Guard {
public:
    static constexpr const char* kInvalidSceneMessage = "The scene is not valid or not loaded.";
    static constexpr const char* kSceneParameter = "scene";
    static constexpr const char* kMissingObjectMessage = "The object is missing or has been destroyed.";
    static constexpr const char* kObjectParameter = "obj";

    // An argument error when the scene is not valid.
    static void ValidScene(const platform::Scene& scene);

    // An argument-null error when the reference is empty or its object destroyed.
    template <class T>
    static void NotNull(const platform::Ref<T>& object) {
        if (!object) {
            ThrowMissingObject();
        }
    }

private:
    [[noreturn]] static void ThrowMissingObject();
};

}  // namespace corvane
