#pragma once

#include "platform/core/Errors.h"

namespace corvane::platform {

// File system failures, named as the engine's language names them.
class IOError : public Exception {
public:
    using Exception::Exception;
    const char* KindName() const noexcept override { return "IOException"; }
};

class FileNotFoundError : public IOError {
public:
    using IOError::IOError;
    const char* KindName() const noexcept override { return "FileNotFoundException"; }
};

}  // namespace corvane::platform
