#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace corvane::platform {

// Whole-file access in the engine language's manner. Failures raise IOError (FileNotFoundError for a missing
// file); nothing reports success for a write that did not happen.
class File {
public:
    // True for an existing regular file (false for folders and on any error).
    static bool Exists(const std::string& path);
    // The file's text; a leading UTF-8 byte-order mark is dropped.
    static std::string ReadAllText(const std::string& path);
    // The same, for a file that outside hands may have made of any size: one holding more than maxBytes raises
    // IOError without being read whole (a regular file is judged by its size before reading anything).
    static std::string ReadAllText(const std::string& path, std::size_t maxBytes);
    // Creates or truncates the file and writes the text. The folder must exist.
    static void WriteAllText(const std::string& path, std::string_view text);
    // Removes the file; a missing file is no error.
    static void Delete(const std::string& path);
    // Replaces the file so that it holds either its old text or the new one, never a mix or nothing: the text
    // goes to a temporary file in the same folder, is flushed to the disk, and is renamed over the target.
    // On failure the temporary file is removed, the old file is untouched and IOError is raised. Temporary
    // files of the same target left by writes that were killed are removed first; a temporary name that is
    // taken is passed over.
    static void WriteAllTextAtomic(const std::string& path, std::string_view text);
};

}  // namespace corvane::platform
