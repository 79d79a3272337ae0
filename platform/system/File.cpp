#include "platform/system/File.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <set>
#include <vector>

#include "platform/system/IOError.h"

namespace corvane::platform {

namespace {

std::string Describe(const std::string& what, const std::string& path, int error) {
    return what + " '" + path + "': " + std::strerror(error);
}

// Writes all bytes, resuming after interruptions and short writes.
bool WriteFully(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Temporary files of an atomic write are named "<file>.tmp-<process id>-<number>".
std::string TemporaryPrefixFor(const std::string& path) {
    return path + ".tmp-";
}

std::string TemporaryNameFor(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    return TemporaryPrefixFor(path) + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
}

// The temporary files this process is writing right now; every other one of its own is left from an earlier
// process that had the same id.
std::mutex& InFlightMutex() {
    static std::mutex mutex;
    return mutex;
}
std::set<std::string>& InFlight() {
    static std::set<std::string> names;
    return names;
}

class InFlightWrite {
public:
    explicit InFlightWrite(std::string name) : name_(std::move(name)) {
        const std::lock_guard lock(InFlightMutex());
        InFlight().insert(name_);
    }
    ~InFlightWrite() {
        const std::lock_guard lock(InFlightMutex());
        InFlight().erase(name_);
    }
    InFlightWrite(const InFlightWrite&) = delete;
    InFlightWrite& operator=(const InFlightWrite&) = delete;

private:
    std::string name_;
};

// The process id in a temporary file's name ("<pid>-<number>"); 0 when the rest is not of that form.
pid_t WriterOf(std::string_view rest) {
    const auto dash = rest.find('-');
    const bool wellFormed = dash != std::string_view::npos && dash != 0 && dash + 1 != rest.size() &&
                            rest.find_first_not_of("0123456789-") == std::string_view::npos &&
                            rest.find('-', dash + 1) == std::string_view::npos;
    if (!wellFormed) {
        return 0;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + dash, pid);
    return error == std::errc() && end == rest.data() + dash ? pid : 0;
}

// A write that was killed leaves its temporary file behind; left there they pile up and fill the disk. A
// temporary file is stale when its writer is gone, or when it carries this process's id without being one of
// its writes in progress (an earlier process had the same id). Failures to look or remove are no failure of
// the write.
void RemoveStaleTemporaries(const std::string& path) {
    const std::filesystem::path prefix(TemporaryPrefixFor(path));
    const std::string namePrefix = prefix.filename().string();
    std::filesystem::path folder = prefix.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::error_code error;
    std::vector<std::filesystem::path> stale;
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(namePrefix)) {
            continue;
        }
        const std::string rest = name.substr(namePrefix.size());
        const pid_t writer = WriterOf(rest);
        if (writer <= 0) {
            continue;
        }
        bool gone = false;
        if (writer == ::getpid()) {
            const std::lock_guard lock(InFlightMutex());
            gone = InFlight().count(TemporaryPrefixFor(path) + rest) == 0;
        } else {
            gone = ::kill(writer, 0) != 0 && errno == ESRCH;
        }
        if (gone) {
            stale.push_back(it->path());
        }
    }
    for (const auto& file : stale) {
        ::unlink(file.c_str());
    }
}

// Makes the rename itself durable; a folder that cannot be opened or synced is no failure of the write.
void SyncFolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) {
        folder = ".";
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool File::Exists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string File::ReadAllText(const std::string& path) {
    return ReadAllText(path, std::string().max_size());
}

std::string File::ReadAllText(const std::string& path, std::size_t maxBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) {
            throw FileNotFoundError("Could not find file '" + path + "'.");
        }
        throw IOError(Describe("Could not open file", path, error));
    }
    const auto tooLarge = [&] {
        ::close(fd);
        return IOError("The file '" + path + "' is larger than the " + std::to_string(maxBytes) +
                       " bytes it may hold.");
    };
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
            throw tooLarge();
        }
        text.reserve(static_cast<std::size_t>(info.st_size));
    }
    char buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof(buffer));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            ::close(fd);
            throw IOError(Describe("Could not read file", path, error));
        }
        if (got == 0) {
            break;
        }
        // A file that grows while read, or one that is no regular file, is held to the same limit.
        if (static_cast<std::size_t>(got) > maxBytes - text.size()) {
            throw tooLarge();
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (text.size() >= 3 && text.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.erase(0, 3);
    }
    return text;
}

void File::WriteAllText(const std::string& path, std::string_view text) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw IOError(Describe("Could not open file for writing", path, errno));
    }
    const bool written = WriteFully(fd, text);
    const int writeError = errno;
    if (::close(fd) != 0 || !written) {
        throw IOError(Describe("Could not write file", path, written ? errno : writeError));
    }
}

void File::Delete(const std::string& path) {
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        throw IOError(Describe("Could not delete file", path, errno));
    }
}

void File::WriteAllTextAtomic(const std::string& path, std::string_view text) {
    RemoveStaleTemporaries(path);
    // A name can only be taken by something left from an earlier process with this id that could not be
    // removed; the numbers only grow, so a free one comes.
    std::string temporary;
    std::optional<InFlightWrite> inFlight;
    int fd = -1;
    while (fd < 0) {
        temporary = TemporaryNameFor(path);
        // Known as in progress before it exists, so no other write of this process takes it for stale.
        inFlight.emplace(temporary);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        throw IOError(Describe("Could not create a temporary file for", path, errno));
    }
    int error = 0;
    if (!WriteFully(fd, text) || ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(temporary.c_str());
        throw IOError(Describe("Could not write file", path, error));
    }
    SyncFolderOf(path);
}

}  // namespace corvane::platform
