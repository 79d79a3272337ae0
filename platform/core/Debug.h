#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace corvane::platform {

class Object;

// The engine's log levels, in the engine's order: a filter lets through every type at or below it.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* ToString(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string message;
    // Description of the context object ("name (Type)") and its instance id; empty and 0 without context.
    std::string context;
    int contextInstanceId = 0;
};

// The engine's logger: a sink sees every line before the filter (so tests can assert information lines);
// printers see only what passes the filter.
class Logger {
public:
    using Sink = std::function<void(const LogEntry&)>;

    LogType filterLogType() const { return filterLogType_; }
    void SetFilterLogType(LogType type) { filterLogType_ = type; }
    bool logEnabled() const { return logEnabled_; }
    void SetLogEnabled(bool enabled) { logEnabled_ = enabled; }
    bool IsLogTypeAllowed(LogType type) const;

    // Returns an id for RemoveSink. `filtered` sinks only see lines that pass the filter.
    int AddSink(Sink sink, bool filtered = false);
    void RemoveSink(int id);

    void Write(LogType type, std::string_view message, const Object* context);

private:
    struct SinkEntry {
        int id;
        bool filtered;
        Sink sink;
    };
    LogType filterLogType_ = LogType::Log;
    bool logEnabled_ = true;
    int nextSinkId_ = 1;
    std::vector<SinkEntry> sinks_;
};

class Debug {
public:
    static Logger& logger();

    static void Log(std::string_view message, const Object* context = nullptr);
    static void LogWarning(std::string_view message, const Object* context = nullptr);
    static void LogError(std::string_view message, const Object* context = nullptr);
    static void LogException(const std::exception& error, const Object* context = nullptr);
    static void LogException(std::exception_ptr error, const Object* context = nullptr);
};

}  // namespace corvane::platform
