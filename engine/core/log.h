#pragma once
// The engine log: levels, sinks and a ring buffer for the on-screen viewer.
#include <cstddef>
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace ae {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };

struct LogEntry {
    LogLevel level;
    std::string text;
    double time;  // unscaled seconds since start
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;
    static void Write(LogLevel level, const std::string& text);
    static void Debug(const std::string& t) { Write(LogLevel::Debug, t); }
    static void Info(const std::string& t) { Write(LogLevel::Info, t); }
    static void Warn(const std::string& t) { Write(LogLevel::Warn, t); }
    static void Error(const std::string& t) { Write(LogLevel::Error, t); }

    static int AddSink(Sink sink);
    static void RemoveSink(int id);
    // Lines at or above this level also go to stderr (default Warn; AURA_LOG=debug|info|warn|error).
    static void SetStderrLevel(LogLevel level);
    static void SetRingCapacity(std::size_t n);
    static std::vector<LogEntry> Recent();
    static void ClearRecent();
    static std::size_t Count(LogLevel atLeast);  // lines written since start at or above a level
};

// Joins the pieces' text forms: Str("id ", 5, " bad") == "id 5 bad".
template <class... A>
std::string Str(const A&... a);

}  // namespace ae

#include <sstream>
template <class... A>
std::string ae::Str(const A&... a) {
    std::ostringstream os;
    (os << ... << a);
    return os.str();
}
