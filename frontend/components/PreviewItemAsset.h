#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/ScriptableObject.h"

namespace corvane {

// An item that a previewer can show: the prefab placed at the previewer's anchor.
class PreviewItemAsset : public platform::ScriptableObject {
public:
    using platform::ScriptableObject::ScriptableObject;

    platform::Ref<platform::GameObject> Prefab;
};

}  // namespace corvane
