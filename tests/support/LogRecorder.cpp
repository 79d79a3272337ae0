/*
 * Collects log entries through a sink on the global logger and answers queries by scanning them in
 * arrival order. The sink captures this recorder's address, so the destructor must remove it by
 * the id that AddSink returned.
 */
#include "tests/support/LogRecorder.h"

namespace corvane::testing {

LogRecorder::LogRecorder() {
    sinkId_ = platform::Debug::logger().AddSink([this](const platform::LogEntry& entry) { entries_.push_back(entry); });
}

LogRecorder::~LogRecorder() {
    platform::Debug::logger().RemoveSink(sinkId_);
}

std::vector<std::string> LogRecorder::Messages(platform::LogType type) const {
    std::vector<std::string> messages;
    for (const auto& entry : entries_) {
        if (entry.type == type) {
            messages.push_back(entry.message);
        }
    }
    return messages;
}

bool LogRecorder::Contains(platform::LogType type, const std::string& text) const {
    for (const auto& entry : entries_) {
        // A case-sensitive substring match; an empty text matches any entry of the type.
        if (entry.type == type && entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int LogRecorder::Count(platform::LogType type) const {
    int count = 0;
    for (const auto& entry : entries_) {
        count += entry.type == type ? 1 : 0;
    }
    return count;
}

}  // namespace corvane::testing
