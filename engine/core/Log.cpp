/*
 * Passes each log line to the registered sinks and, unless it is disabled or muted, to the
 * console. The shared state sits in one LogState under one mutex, held to read or change the sink
 * list and settings but not while sinks write. A sink may therefore be called from several threads
 * at once and must do its own locking.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<std::shared_ptr<LogSink>> sinks;
    std::shared_ptr<ConsoleLogSink> console = std::make_shared<ConsoleLogSink>();
    bool consoleEnabled = true;
    // A count rather than a flag, so captures can overlap: the console returns when the last
    // muting one ends.
    int muteCount = 0;
};

// Built on first use, so logging from another file's static initialiser finds it ready.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void ConsoleLogSink::Write(const LogRecord& record) {
    if (record.level < minimum) return;
    std::FILE* out = record.level <= LogLevel::Info ? stdout : stderr;
    // ToString returns views of string literals, so data() ends in the null that %s needs.
    std::fprintf(out, "[%s] %s\n", ToString(record.level).data(), record.text.c_str());
    // Flushing each line keeps it from being lost in the buffer if the process aborts.
    std::fflush(out);
}

void CaptureLogSink::Write(const LogRecord& record) {
    std::lock_guard lock(mutex);
    records.push_back(record);
}

std::vector<LogRecord> CaptureLogSink::Records() const {
    std::lock_guard lock(mutex);
    return records;
}

bool CaptureLogSink::Contains(std::string_view text) const {
    std::lock_guard lock(mutex);
    return std::any_of(records.begin(), records.end(),
                       [&](const LogRecord& r) { return r.text.find(text) != std::string::npos; });
}

bool CaptureLogSink::Contains(LogLevel level, std::string_view text) const {
    std::lock_guard lock(mutex);
    return std::any_of(records.begin(), records.end(), [&](const LogRecord& r) {
        return r.level == level && r.text.find(text) != std::string::npos;
    });
}

std::size_t CaptureLogSink::Count(LogLevel level) const {
    std::lock_guard lock(mutex);
    return static_cast<std::size_t>(
        std::count_if(records.begin(), records.end(), [&](const LogRecord& r) { return r.level == level; }));
}

void CaptureLogSink::Clear() {
    std::lock_guard lock(mutex);
    records.clear();
}

void Log::Debug(std::string_view text) {
    Write(LogLevel::Debug, text);
}
void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    LogRecord record{level, std::string(text)};
    LogState& state = State();
    // Copy the sinks so a sink may log or remove itself without deadlocking.
    std::vector<std::shared_ptr<LogSink>> sinks;
    {
        std::lock_guard lock(state.mutex);
        sinks = state.sinks;
        if (state.consoleEnabled && state.muteCount == 0) sinks.push_back(state.console);
    }
    // The copied pointers keep the sinks alive, so one removed meanwhile by another thread can
    // still receive this record.
    for (auto& sink : sinks) sink->Write(record);
}

void Log::AddSink(std::shared_ptr<LogSink> sink) {
    if (!sink) return;
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Duplicates are kept: a sink added twice gets each record twice, and one RemoveSink erases
    // both entries.
    state.sinks.push_back(std::move(sink));
}

void Log::RemoveSink(const std::shared_ptr<LogSink>& sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    std::erase(state.sinks, sink);
}

void Log::SetConsoleEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.consoleEnabled = enabled;
}

void Log::SetConsoleMinimum(LogLevel minimum) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Replaced rather than modified, because a Write on another thread may be using the old sink
    // without the lock; it finishes with the old minimum.
    state.console = std::make_shared<ConsoleLogSink>(minimum);
}

ScopedLogCapture::ScopedLogCapture(bool muteConsole)
    : sink(std::make_shared<CaptureLogSink>()), mutedConsole(muteConsole) {
    // AddSink takes the mutex itself and must return before the lock below, since std::mutex is
    // not recursive.
    Log::AddSink(sink);
    if (mutedConsole) {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        ++state.muteCount;
    }
}

ScopedLogCapture::~ScopedLogCapture() {
    Log::RemoveSink(sink);
    if (mutedConsole) {
        LogState& state = State();
        std::lock_guard lock(state.mutex);
        --state.muteCount;
    }
}

}  // namespace engine
