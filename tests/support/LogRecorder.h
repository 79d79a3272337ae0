#pragma once

#include <string>
#include <vector>

#include "platform/core/Debug.h"

namespace corvane::testing {

// Records every log line (before the logger's filter) while it lives.
class LogRecorder {
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    const std::vector<platform::LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Messages(platform::LogType type) const;
    // True when a line of the type contains the text.
    bool Contains(platform::LogType type, const std::string& text) const;
    int Count(platform::LogType type) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<platform::LogEntry> entries_;
    int sinkId_ = 0;
};

}  // namespace corvane::testing
