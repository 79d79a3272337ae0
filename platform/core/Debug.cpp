/*
 * Turns log calls into entries and hands them to registered sinks. The static Debug functions all
 * end in Logger::Write, which describes the context object, applies the filter once and calls the
 * sinks in the order they were added. The filter holds back only sinks that were registered as
 * filtered.
 */
#include "platform/core/Debug.h"

#include <algorithm>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"
#include "platform/core/StaticState.h"

namespace corvane::platform {

const char* ToString(LogType type) {
    switch (type) {
        case LogType::Error:
            return "Error";
        case LogType::Assert:
            return "Assert";
        case LogType::Warning:
            return "Warning";
        case LogType::Log:
            return "Log";
        case LogType::Exception:
            return "Exception";
    }
    return "Log";
}

bool Logger::IsLogTypeAllowed(LogType type) const {
    if (!logEnabled_) {
        return false;
    }
    // Exception has the highest number, 4, so the comparison below would drop it under any lower
    // filter. It is let through first.
    if (type == LogType::Exception) {
        return true;
    }
    // As a filter, Exception would let every type through the comparison, since all are at most 4.
    // Here it means exceptions alone.
    if (filterLogType_ == LogType::Exception) {
        return false;
    }
    // With the filter at Warning (2), Error (0) and Assert (1) pass and Log (3) does not.
    return static_cast<int>(type) <= static_cast<int>(filterLogType_);
}

int Logger::AddSink(Sink sink, bool filtered) {
    // Ids count up from 1 and are not handed out again, so removing a stale id cannot hit a newer
    // sink.
    const int id = nextSinkId_++;
    sinks_.push_back({id, filtered, std::move(sink)});
    return id;
}

void Logger::RemoveSink(int id) {
    sinks_.erase(std::remove_if(sinks_.begin(), sinks_.end(), [id](const SinkEntry& e) { return e.id == id; }),
                 sinks_.end());
}

void Logger::Write(LogType type, std::string_view message, const Object* context) {
    LogEntry entry{type, std::string(message), {}, 0};
    if (context != nullptr) {
        entry.context = context->ToString();
        entry.contextInstanceId = context->GetInstanceID();
    }
    // Decided before any sink runs, so a sink that changes the filter affects later lines, not
    // this one.
    const bool allowed = IsLogTypeAllowed(type);
    // A sink may log or remove sinks; work on a snapshot.
    const auto snapshot = sinks_;
    for (const auto& sink : snapshot) {
        if (!sink.filtered || allowed) {
            sink.sink(entry);
        }
    }
}

Logger& Debug::logger() {
    static StaticHolder<Logger> holder;
    return holder.Get();
}

void Debug::Log(std::string_view message, const Object* context) {
    logger().Write(LogType::Log, message, context);
}

void Debug::LogWarning(std::string_view message, const Object* context) {
    logger().Write(LogType::Warning, message, context);
}

void Debug::LogError(std::string_view message, const Object* context) {
    logger().Write(LogType::Error, message, context);
}

void Debug::LogException(const std::exception& error, const Object* context) {
    // The cast gives null for exceptions outside the engine's own hierarchy, which are then
    // labelled plain "Exception".
    const auto* engineError = dynamic_cast<const Exception*>(&error);
    const std::string kind = engineError != nullptr ? engineError->KindName() : "Exception";
    logger().Write(LogType::Exception, kind + ": " + error.what(), context);
}

void Debug::LogException(std::exception_ptr error, const Object* context) {
    try {
        // Rethrowing is the way to get at the type behind an exception_ptr; standard exceptions
        // then take the overload above.
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        LogException(e, context);
    } catch (...) {
        logger().Write(LogType::Exception, "Exception: unknown error", context);
    }
}

}  // namespace corvane::platform
