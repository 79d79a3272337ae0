#pragma once

#include <stdexcept>
#include <string>

namespace corvane::platform {

// The exception kinds of the engine's language. Game code throws them for programming and content errors and
// never catches them; the engine catches at each callback, coroutine step and load completion and logs them.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message) : std::runtime_error(message) {}
    // The short kind name used when the engine logs the exception ("NullReferenceException: ...").
    virtual const char* KindName() const noexcept { return "Exception"; }
};

#define CORVANE_EXCEPTION_KIND(Name, Base, Kind)                        \
    class Name : public Base {                                          \
    public:                                                             \
        using Base::Base;                                               \
        const char* KindName() const noexcept override { return Kind; } \
    };

CORVANE_EXCEPTION_KIND(NullReferenceError, Exception, "NullReferenceException")
CORVANE_EXCEPTION_KIND(MissingReferenceError, NullReferenceError, "MissingReferenceException")
CORVANE_EXCEPTION_KIND(InvalidOperationError, Exception, "InvalidOperationException")
CORVANE_EXCEPTION_KIND(KeyNotFoundError, Exception, "KeyNotFoundException")
CORVANE_EXCEPTION_KIND(IndexOutOfRangeError, Exception, "IndexOutOfRangeException")
CORVANE_EXCEPTION_KIND(InvalidCastError, Exception, "InvalidCastException")
CORVANE_EXCEPTION_KIND(NotSupportedError, Exception, "NotSupportedException")
CORVANE_EXCEPTION_KIND(NotImplementedError, Exception, "NotImplementedException")
CORVANE_EXCEPTION_KIND(FormatError, Exception, "FormatException")

#undef CORVANE_EXCEPTION_KIND

// Argument errors carry the parameter name, as the engine's language does.
class ArgumentError : public Exception {
public:
    explicit ArgumentError(const std::string& message, std::string paramName = {})
        : Exception(paramName.empty() ? message : message + " (Parameter '" + paramName + "')"),
          paramName_(std::move(paramName)) {}
    const std::string& ParamName() const noexcept { return paramName_; }
    const char* KindName() const noexcept override { return "ArgumentException"; }

private:
    std::string paramName_;
};

class ArgumentNullError : public ArgumentError {
public:
    explicit ArgumentNullError(std::string paramName, const std::string& message = "Value cannot be null.")
        : ArgumentError(message, std::move(paramName)) {}
    const char* KindName() const noexcept override { return "ArgumentNullException"; }
};

class ArgumentOutOfRangeError : public ArgumentError {
public:
    explicit ArgumentOutOfRangeError(
        std::string paramName, const std::string& message = "Specified argument was out of the range of valid values.")
        : ArgumentError(message, std::move(paramName)) {}
    const char* KindName() const noexcept override { return "ArgumentOutOfRangeException"; }
};

}  // namespace corvane::platform
