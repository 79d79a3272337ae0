#pragma once

#include <string_view>
#include <vector>

#include "platform/input/InputValue.h"

namespace corvane::platform {

// A value processor of a binding or an action: "Scale(factor=2)", "ScaleVector2(x=0.1,y=0.1)", "Invert",
// "InvertVector2(invertX=false)", "NormalizeVector2", "AxisDeadzone(min=0.1,max=0.9)",
// "StickDeadzone(min=0.1,max=0.9)". A processor leaves values of another shape unchanged.
class InputProcessor {
public:
    // Parses a comma-separated list; an unknown processor or parameter, or a malformed one, throws ArgumentError.
    static std::vector<InputProcessor> ParseList(std::string_view text);
    static InputValue ApplyAll(const std::vector<InputProcessor>& processors, InputValue value);

    InputValue Process(InputValue value) const;

private:
    enum class Kind { Scale, ScaleVector2, Invert, InvertVector2, NormalizeVector2, AxisDeadzone, StickDeadzone };
    static InputProcessor Parse(std::string_view text);

    Kind kind_ = Kind::Scale;
    float first_ = 1.0f;
    float second_ = 1.0f;
};

}  // namespace corvane::platform
