/*
 * Sends each line to stderr, unless quiet, and then to the attached sinks, all under one
 * process-wide mutex. LogCapture is such a sink: it stores lines under its own mutex, taken while
 * the log's is already held. Code holding a capture's mutex must therefore not log.
 */
#include "platform/Log.h"

#include <cstdio>
#include <map>

namespace ok {

namespace {
struct LogState {
    bool quiet = false;
    int nextId = 1;
    std::map<int, Log::Sink> sinks;
};
// Callers hold Log::Mutex() while they use the state.
LogState& State() {
    static LogState state;
    return state;
}
}  // namespace

std::mutex& Log::Mutex() {
    static std::mutex mutex;
    return mutex;
}

const char* LogLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(Mutex());
    LogState& s = State();
    if (!s.quiet) {
        // A string_view need not end in a zero byte, so the length is passed along.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(text.size()), text.data());
    }
    // Sinks run in the order they were added, with the mutex held: a sink that logs, or adds or
    // removes one, would deadlock.
    for (auto& [id, sink] : s.sinks) sink(level, text);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(Mutex());
    State().quiet = quiet;
}

int Log::AddSink(Sink sink) {
    std::lock_guard lock(Mutex());
    int id = State().nextId++;
    State().sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    std::lock_guard lock(Mutex());
    State().sinks.erase(id);
}

// The inner block releases the log's mutex before AddSink takes it again. With quiet false the
// current setting is left alone.
LogCapture::LogCapture(bool quiet) : restoreQuiet_(false) {
    {
        std::lock_guard lock(Log::Mutex());
        restoreQuiet_ = State().quiet;
        if (quiet) State().quiet = true;
    }
    sinkId_ = Log::AddSink([this](LogLevel level, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(text)});
    });
}

// Once RemoveSink returns, no thread is still inside the sink, so its captured pointer cannot
// outlive the object. Nested captures must end in reverse order, as each restores the setting it
// found.
LogCapture::~LogCapture() {
    Log::RemoveSink(sinkId_);
    Log::SetQuiet(restoreQuiet_);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself, because FirstContaining locks the same non-recursive mutex.
bool LogCapture::Contains(std::string_view text) const { return FirstContaining(text).has_value(); }

std::optional<LogLine> LogCapture::FirstContaining(std::string_view text, std::size_t from) const {
    std::lock_guard lock(mutex_);
    for (std::size_t i = from; i < lines_.size(); ++i)
        if (lines_[i].text.find(text) != std::string::npos) return lines_[i];
    return std::nullopt;
}

std::size_t LogCapture::Size() const {
    std::lock_guard lock(mutex_);
    return lines_.size();
}

bool LogCapture::Has(LogLevel level, std::string_view exactText) const {
    std::lock_guard lock(mutex_);
    for (auto& l : lines_)
        if (l.level == level && l.text == exactText) return true;
    return false;
}

int LogCapture::Count(LogLevel level) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (auto& l : lines_)
        if (l.level == level) ++n;
    return n;
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace ok
