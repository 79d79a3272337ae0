/*
 * Parses processor texts into small value objects and applies them to input values. ParseList
 * splits the text at top-level commas and hands the parts to Parse, which looks the name up in a
 * table and overrides the default parameters with those given. ApplyAll then passes a value
 * through the processors in list order. Malformed text throws while parsing, so Process has no
 * failure path of its own.
 */
#include "platform/input/InputProcessor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/core/Errors.h"
#include "platform/input/InputNames.h"

namespace corvane::platform {

namespace {
constexpr float kDefaultDeadzoneMin = 0.125f;
constexpr float kDefaultDeadzoneMax = 0.925f;

// Marked noreturn because callers go on as if their check had passed, for instance by using the
// definition right after testing it for null.
[[noreturn]] void Fail(std::string_view text, const std::string& why) {
    throw ArgumentError("Invalid input processor '" + std::string(text) + "': " + why, "processors");
}

// Splits at commas outside parentheses.
std::vector<std::string_view> SplitTopLevel(std::string_view text) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is pushed too. A trailing comma therefore
    // yields an empty part, which Parse rejects as an unknown processor or as a parameter without
    // name=value.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || (text[i] == ',' && depth == 0)) {
            parts.push_back(TrimBlanks(text.substr(start, i - start)));
            start = i + 1;
        } else if (text[i] == '(') {
            ++depth;
        } else if (text[i] == ')') {
            --depth;
        }
    }
    return parts;
}

float ParseNumber(std::string_view processor, std::string_view value) {
    // Booleans become 1 and 0 so that flags such as invertX can share the float fields with the
    // numeric parameters.
    if (NamesEqual(value, "true")) {
        return 1.0f;
    }
    if (NamesEqual(value, "false")) {
        return 0.0f;
    }
    float number = 0.0f;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The end check refuses trailing text such as \"0.5x\", which from_chars would accept up to
    // the x. Infinity and NaN parse as well, so they are refused separately.
    if (error != std::errc() || end != value.data() + value.size() || !std::isfinite(number)) {
        Fail(processor, "'" + std::string(value) + "' is not a number");
    }
    return number;
}

// Maps the range from min to max onto 0 to 1, so the output starts at zero at the edge of the
// deadzone instead of jumping. With 0.125 and 0.925, a magnitude of 0.525 gives 0.4 / 0.8 = 0.5,
// and anything above 0.925 gives 1.
float DeadzoneScale(float magnitude, float min, float max) {
    if (magnitude < min) {
        return 0.0f;
    }
    // An empty or reversed range acts as a plain switch at min and avoids dividing by zero.
    if (max <= min) {
        return 1.0f;
    }
    return (std::min(magnitude, max) - min) / (max - min);
}
}  // namespace

std::vector<InputProcessor> InputProcessor::ParseList(std::string_view text) {
    std::vector<InputProcessor> processors;
    if (TrimBlanks(text).empty()) {
        return processors;
    }
    for (std::string_view part : SplitTopLevel(text)) {
        processors.push_back(Parse(part));
    }
    return processors;
}

InputProcessor InputProcessor::Parse(std::string_view text) {
    // Without a parenthesis, open is npos and the whole text is the name.
    const auto open = text.find('(');
    const std::string_view name = TrimBlanks(text.substr(0, open));
    std::string_view parameters;
    if (open != std::string_view::npos) {
        if (text.back() != ')') {
            Fail(text, "missing ')'");
        }
        // Takes what lies between the parentheses. For \"Scale(factor=2)\", open is 5 and the size
        // 15, so 8 characters from index 6 give \"factor=2\".
        parameters = text.substr(open + 1, text.size() - open - 2);
    }

    struct Definition {
        const char* name;
        Kind kind;
        const char* first;
        const char* second;
        float firstDefault;
        float secondDefault;
    };
    // A null parameter name means the processor has no such parameter, so giving one fails as
    // unknown. The defaults hold for parameters left out.
    static const Definition kDefinitions[] = {
        {"Scale", Kind::Scale, "factor", nullptr, 1.0f, 0.0f},
        {"ScaleVector2", Kind::ScaleVector2, "x", "y", 1.0f, 1.0f},
        {"Invert", Kind::Invert, nullptr, nullptr, 0.0f, 0.0f},
        {"InvertVector2", Kind::InvertVector2, "invertX", "invertY", 1.0f, 1.0f},
        {"NormalizeVector2", Kind::NormalizeVector2, nullptr, nullptr, 0.0f, 0.0f},
        {"AxisDeadzone", Kind::AxisDeadzone, "min", "max", kDefaultDeadzoneMin, kDefaultDeadzoneMax},
        {"StickDeadzone", Kind::StickDeadzone, "min", "max", kDefaultDeadzoneMin, kDefaultDeadzoneMax},
    };
    const Definition* definition = nullptr;
    for (const Definition& candidate : kDefinitions) {
        if (NamesEqual(candidate.name, name)) {
            definition = &candidate;
        }
    }
    if (definition == nullptr) {
        Fail(text, "unknown processor");
    }

    InputProcessor processor;
    processor.kind_ = definition->kind;
    processor.first_ = definition->firstDefault;
    processor.second_ = definition->secondDefault;
    // \"Scale()\" means the same as \"Scale\": the defaults stay.
    if (TrimBlanks(parameters).empty()) {
        return processor;
    }
    for (std::string_view parameter : SplitTopLevel(parameters)) {
        const auto equals = parameter.find('=');
        if (equals == std::string_view::npos) {
            Fail(text, "expected name=value");
        }
        const std::string_view key = TrimBlanks(parameter.substr(0, equals));
        const float value = ParseNumber(text, TrimBlanks(parameter.substr(equals + 1)));
        // A parameter given twice is not an error; the last value wins.
        if (definition->first != nullptr && NamesEqual(key, definition->first)) {
            processor.first_ = value;
        } else if (definition->second != nullptr && NamesEqual(key, definition->second)) {
            processor.second_ = value;
        } else {
            Fail(text, "unknown parameter '" + std::string(key) + "'");
        }
    }
    return processor;
}

// The order matters. With the default deadzone, 0.5 through Scale(factor=2) and then AxisDeadzone
// gives 1, while the reverse order gives 0.46875 * 2 = 0.9375.
InputValue InputProcessor::ApplyAll(const std::vector<InputProcessor>& processors, InputValue value) {
    for (const InputProcessor& processor : processors) {
        value = processor.Process(value);
    }
    return value;
}

InputValue InputProcessor::Process(InputValue value) const {
    Vector3& v = value.value;
    const bool isFloat = value.dimension == 1;
    const bool isVector2 = value.dimension == 2;
    switch (kind_) {
        case Kind::Scale:
            if (isFloat) {
                v.x *= first_;
            }
            break;
        case Kind::ScaleVector2:
            if (isVector2) {
                v.x *= first_;
                v.y *= second_;
            }
            break;
        case Kind::Invert:
            if (isFloat) {
                v.x = -v.x;
            }
            break;
        case Kind::InvertVector2:
            if (isVector2) {
                // The parameters are flags here: any value other than zero inverts the axis.
                v.x = first_ != 0.0f ? -v.x : v.x;
                v.y = second_ != 0.0f ? -v.y : v.y;
            }
            break;
        case Kind::NormalizeVector2:
            if (isVector2) {
                const float magnitude = value.Magnitude();
                // A zero vector has no direction and stays zero rather than being divided by zero.
                if (magnitude > 0.0f) {
                    v.x /= magnitude;
                    v.y /= magnitude;
                }
            }
            break;
        case Kind::AxisDeadzone:
            if (isFloat) {
                const float scale = DeadzoneScale(std::fabs(v.x), first_, second_);
                // The deadzone works on the size of the value and the sign is put back afterwards.
                // Zero is handled apart because copysign would turn a small negative input into
                // -0.
                v.x = scale == 0.0f ? 0.0f : std::copysign(scale, v.x);
            }
            break;
        case Kind::StickDeadzone:
            if (isVector2) {
                const float magnitude = value.Magnitude();
                const float scaled = DeadzoneScale(magnitude, first_, second_);
                // Both components are multiplied by the same ratio, which keeps the stick's
                // direction. With the defaults, a magnitude of 0.5 scales to 0.46875, so x and y
                // are multiplied by 0.9375. The magnitude is taken beforehand because x is
                // overwritten first.
                v.x = magnitude > 0.0f ? v.x * scaled / magnitude : 0.0f;
                v.y = magnitude > 0.0f ? v.y * scaled / magnitude : 0.0f;
            }
            break;
    }
    return value;
}

}  // namespace corvane::platform
