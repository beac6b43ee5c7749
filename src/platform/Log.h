#pragma once
// Levelled log. Every failure the game survives is reported here with a fixed text;
// tests capture the lines through a sink and assert the exact texts.
#include <functional>
#include <mutex>
#include <string>
#include <optional>
#include <string_view>
#include <vector>

namespace ok {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Lines go to stderr unless quiet; every line also goes to each attached sink.
    static void SetQuiet(bool quiet);
    static int AddSink(Sink sink);
    static void RemoveSink(int id);

private:
    friend class LogCapture;
    static std::mutex& Mutex();
};

// Collects every line written while it lives. Thread-safe (HTTP workers may log).
class LogCapture {
public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;                 // any line containing text
    // The first line from line number `from` on that contains text.
    std::optional<LogLine> FirstContaining(std::string_view text, std::size_t from = 0) const;
    std::size_t Size() const;
    bool Has(LogLevel level, std::string_view exactText) const;  // a line equal to text at level
    int Count(LogLevel level) const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
    int sinkId_;
    bool restoreQuiet_;
};

const char* LogLevelName(LogLevel level);

}  // namespace ok
