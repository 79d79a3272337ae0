#pragma once

#include "platform/core/Errors.h"

namespace corvane::platform {

// An operation handle that was released (or never set) was used. The content package raises the general
// exception kind for it.
class InvalidHandleError : public Exception {
public:
    InvalidHandleError() : Exception("Attempting to use an invalid operation handle") {}
    const char* KindName() const noexcept override { return "Exception"; }
};

// No content location answers the keys of a load; a failed operation carries it as its exception.
class InvalidKeyError : public Exception {
public:
    using Exception::Exception;
    const char* KindName() const noexcept override { return "InvalidKeyException"; }
};

}  // namespace corvane::platform
