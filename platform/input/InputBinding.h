#pragma once

#include <optional>
#include <string>

namespace corvane::platform {

// One binding of an action. A composite binding is a head ("2DVector", named e.g. "WASD") followed by its parts
// ("up", "down", "left", "right"), each a binding with a control path.
struct InputBinding {
    std::string name;
    std::string path;
    // Empty reference: no override. An empty text is an override that binds nothing.
    std::optional<std::string> overridePath;
    std::string interactions;
    std::string processors;
    std::string groups;
    std::string action;
    bool isComposite = false;
    bool isPartOfComposite = false;

    // The override path when there is one, otherwise the authored path.
    const std::string& effectivePath() const { return overridePath ? *overridePath : path; }
};

}  // namespace corvane::platform
