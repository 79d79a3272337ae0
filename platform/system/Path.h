#pragma once

#include <string>
#include <string_view>

namespace corvane::platform {

// Path text helpers in the engine language's manner. Both '/' and '\\' separate directories (content
// authored on Windows names paths with either); joins use '/'. Control characters and '"', '<', '>', '|'
// are not allowed in a path and raise ArgumentError.
class Path {
public:
    // `second` when it is rooted, else the two joined with one separator.
    static std::string Combine(std::string_view first, std::string_view second);
    // The part after the last directory separator.
    static std::string GetFileName(std::string_view path);
    // The file name without its extension (from the last '.' of the file name).
    static std::string GetFileNameWithoutExtension(std::string_view path);
};

}  // namespace corvane::platform
