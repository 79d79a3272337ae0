/*
 * Splits and joins path text without touching the file system. Each public method first runs
 * CheckPath over its input, directly or through GetFileName, so an illegal character raises
 * ArgumentError before a result is built.
 */
#include "platform/system/Path.h"

#include "platform/core/Errors.h"

namespace corvane::platform {

namespace {

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

void CheckPath(std::string_view path, const char* paramName) {
    for (const char c : path) {
        // Without the cast, UTF-8 bytes above 0x7F would be negative where char is signed and
        // count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '<' || c == '>' || c == '|') {
            throw ArgumentError("Illegal characters in path.", paramName);
        }
    }
}

bool IsRooted(std::string_view path) {
    if (!path.empty() && IsSeparator(path.front())) {
        return true;
    }
    // A drive letter: "C:".
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

}  // namespace

std::string Path::Combine(std::string_view first, std::string_view second) {
    CheckPath(first, "path1");
    CheckPath(second, "path2");
    if (second.empty()) {
        return std::string(first);
    }
    if (first.empty() || IsRooted(second)) {
        return std::string(second);
    }
    std::string result(first);
    // "a" and "b" give "a/b", while "a/" and "b" gain no second separator.
    if (!IsSeparator(result.back())) {
        result.push_back('/');
    }
    result.append(second);
    return result;
}

std::string Path::GetFileName(std::string_view path) {
    CheckPath(path, "path");
    // A path ending in a separator, such as "a/b/", gives the empty name.
    const std::size_t separator = path.find_last_of("/\\");
    return std::string(separator == std::string_view::npos ? path : path.substr(separator + 1));
}

std::string Path::GetFileNameWithoutExtension(std::string_view path) {
    std::string name = GetFileName(path);
    // The folders are already gone, so a dot in one cannot match: "v1.2/a.tar.gz" gives "a.tar",
    // and "v1.2/readme" stays "readme".
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

}  // namespace corvane::platform
