/*
 * Keeps one process-wide log state, built on first use. Each write is stamped, counted, put in a
 * bounded ring, printed to stderr if severe enough and then passed to the sinks, in the order they
 * were added.
 */
#include "engine/core/log.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace ae {
namespace {
struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    std::deque<LogEntry> ring;
    std::size_t capacity = 500;
    LogLevel stderrLevel = LogLevel::Warn;
    // Indexed by the numeric value of LogLevel. Clearing or trimming the ring leaves these totals
    // as they are.
    std::size_t counts[4] = {0, 0, 0, 0};
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
    LogState() {
        // An unset or unrecognised value keeps the default, which is why "warn" needs no test.
        if (const char* e = std::getenv("AURA_LOG")) {
            if (!std::strcmp(e, "debug")) stderrLevel = LogLevel::Debug;
            else if (!std::strcmp(e, "info")) stderrLevel = LogLevel::Info;
            else if (!std::strcmp(e, "error")) stderrLevel = LogLevel::Error;
        }
    }
};
LogState& S() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warn: return "warn";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, const std::string& text) {
    auto& s = S();
    LogEntry e{level, text,
               std::chrono::duration<double>(std::chrono::steady_clock::now() - s.start).count()};
    s.counts[static_cast<int>(level)]++;
    s.ring.push_back(e);
    while (s.ring.size() > s.capacity) s.ring.pop_front();
    if (level >= s.stderrLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), text.c_str());
    auto sinks = s.sinks;  // a sink may remove itself
    for (auto& [id, sink] : sinks) sink(e);
}

int Log::AddSink(Sink sink) {
    int id = S().nextSink++;
    S().sinks[id] = std::move(sink);
    return id;
}
void Log::RemoveSink(int id) { S().sinks.erase(id); }
void Log::SetStderrLevel(LogLevel level) { S().stderrLevel = level; }
// Zero becomes 1, so the newest entry is kept. A smaller capacity trims the ring at the next
// Write, not here.
void Log::SetRingCapacity(std::size_t n) { S().capacity = n ? n : 1; }
std::vector<LogEntry> Log::Recent() { return {S().ring.begin(), S().ring.end()}; }
void Log::ClearRecent() { S().ring.clear(); }
std::size_t Log::Count(LogLevel atLeast) {
    std::size_t n = 0;
    // Count(Warn) adds counts[2] and counts[3].
    for (int i = static_cast<int>(atLeast); i < 4; ++i) n += S().counts[i];
    return n;
}

}  // namespace ae
