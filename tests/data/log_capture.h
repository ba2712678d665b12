/*
 * Registers a log sink on construction, stores a copy of each entry it receives and removes the
 * sink by its id on destruction, so the queries cover the object's lifetime or the time since the
 * last Clear.
 */
#pragma once
// Collects the log lines written while it lives.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"

class LogCapture {
public:
    LogCapture() {
        id_ = ae::Log::AddSink([this](const ae::LogEntry& e) { entries_.push_back(e); });
    }
    ~LogCapture() { ae::Log::RemoveSink(id_); }
    // The sink holds this object's address, and a copy would remove the same id a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> Errors() const { return Lines(ae::LogLevel::Error); }
    std::vector<std::string> Lines(ae::LogLevel atLeast) const {
        std::vector<std::string> out;
        for (auto& e : entries_)
            if (e.level >= atLeast) out.push_back(e.text);
        return out;
    }
    bool Has(const std::string& text) const {
        return std::any_of(entries_.begin(), entries_.end(), [&](const ae::LogEntry& e) { return e.text == text; });
    }
    bool HasContaining(const std::string& part) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [&](const ae::LogEntry& e) { return e.text.find(part) != std::string::npos; });
    }
    void Clear() { entries_.clear(); }

private:
    int id_ = 0;
    std::vector<ae::LogEntry> entries_;
};
