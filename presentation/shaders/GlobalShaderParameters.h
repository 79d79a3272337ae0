#pragma once

#include "platform/core/Behaviour.h"

namespace corvane {

// Publishes a direction (its transform's forward axis), six floats and an on/off flag as global shader
// values for the level's shaders. It publishes when enabled, when it starts and every frame, so the values
// follow changes to its fields and its rotation; the globals keep the last values after it is gone.
class GlobalShaderParameters : public platform::Behaviour {
public:
    static constexpr const char* kDirectionProperty = "_GlobalDirection";
    static constexpr const char* kFloatProperties[6] = {"_GlobalFloat1", "_GlobalFloat2", "_GlobalFloat3",
                                                        "_GlobalFloat4", "_GlobalFloat5", "_GlobalFloat6"};
    static constexpr const char* kToggleProperty = "_GlobalToggle";

    static const int DirectionPropertyId;
    static const int FloatParameter1PropertyId;
    static const int FloatParameter2PropertyId;
    static const int FloatParameter3PropertyId;
    static const int FloatParameter4PropertyId;
    static const int FloatParameter5PropertyId;
    static const int FloatParameter6PropertyId;
    static const int TogglePropertyId;

    bool Toggle = false;
    float FloatParameter1 = 100.0f;
    float FloatParameter2 = 0.1f;
    float FloatParameter3 = 0.25f;
    float FloatParameter4 = 0.02f;
    float FloatParameter5 = 3.0f;
    float FloatParameter6 = 0.5f;

    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
    void Update() override { Apply(); }

    // Direction (forward x, y, z, 0), then the six floats, then the flag as 1 or 0.
    void Apply();
};

}  // namespace corvane
