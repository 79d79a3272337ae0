#pragma once

#include <unordered_map>

#include "platform/math/Vector3.h"
#include "platform/math/Vector4.h"
#include "platform/render/ExposedProperty.h"

namespace corvane::platform {

// Attribute values that travel with a visual-effect event (position, colour, size...).
class VFXEventAttribute {
public:
    bool HasVector3(int id) const { return values_.count(id) != 0; }
    Vector3 GetVector3(int id) const { return Get(id); }
    void SetVector3(int id, const Vector3& value) { values_[id] = Vector4(value); }
    bool HasFloat(int id) const { return values_.count(id) != 0; }
    float GetFloat(int id) const { return Get(id).x; }
    void SetFloat(int id, float value) { values_[id] = Vector4(value, 0, 0, 0); }

private:
    Vector4 Get(int id) const {
        auto it = values_.find(id);
        return it != values_.end() ? it->second : Vector4::zero();
    }
    std::unordered_map<int, Vector4> values_;
};

// An output event a graph raises: its name id and attributes.
struct VFXOutputEventArgs {
    int nameId = 0;
    VFXEventAttribute eventAttribute;
};

}  // namespace corvane::platform
