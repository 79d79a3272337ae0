/*
 * Derives a scene's name, hash and text form from the stored path by string work alone. An unset
 * path has no name and adds no text, but asking for its hash is an error.
 */
#include "foundation/utilities/SceneReference.h"

#include "platform/core/Errors.h"

namespace corvane {

std::optional<std::string> SceneReference::Name() const {
    if (!Path) {
        return std::nullopt;
    }
    const std::string& path = *Path;
    if (path.find('\0') != std::string::npos) {
        throw platform::ArgumentError("Illegal characters in path.", "path");
    }
    const std::size_t separator = path.find_last_of("/\\");
    std::string file = separator == std::string::npos ? path : path.substr(separator + 1);
    // Searching after the folders are cut keeps a dot in a folder name from counting: "A.b/Level"
    // gives "Level". Only the last extension goes, so "a.b.unity" gives "a.b".
    const std::size_t dot = file.rfind('.');
    if (dot != std::string::npos) {
        file.erase(dot);
    }
    return file;
}

int SceneReference::GetHashCode() const {
    if (!Path) {
        throw platform::NullReferenceError("Object reference not set to an instance of an object.");
    }
    return static_cast<int>(std::hash<std::string>()(*Path));
}

std::string SceneReference::ToString() const {
    // Name() raises for a path holding a NUL, so this does too. The separators are written even
    // when the parts around them are empty.
    std::string text = Name().value_or("");
    text += kPathSeparator;
    text += Path.value_or("");
    text += kAssetSeparator;
    if (Asset) {
        text += Asset->ToString();
    }
    return text;
}

}  // namespace corvane
