#pragma once
// The engine's log: four levels, any number of sinks. Debug is for traces of every tap and pulse, which the
// console shows only when asked (--verbose). Safe to call from any thread (the ads SDK's revenue
// callback logs from a worker thread).

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

std::string_view ToString(LogLevel level);

struct LogRecord {
    LogLevel level = LogLevel::Info;
    std::string text;
};

class LogSink {
  public:
    virtual ~LogSink() = default;
    virtual void Write(const LogRecord& record) = 0;
};

// Writes "[info] text" lines to stdout (warnings and errors to stderr) from `minimum` up.
class ConsoleLogSink final : public LogSink {
  public:
    explicit ConsoleLogSink(LogLevel minimum = LogLevel::Info) : minimum(minimum) {}
    void Write(const LogRecord& record) override;

  private:
    LogLevel minimum;
};

// Keeps every record for tests to assert on.
class CaptureLogSink final : public LogSink {
  public:
    void Write(const LogRecord& record) override;
    std::vector<LogRecord> Records() const;
    // True when some record of the level (any level when omitted) contains the text.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    std::size_t Count(LogLevel level) const;
    void Clear();

  private:
    mutable std::mutex mutex;
    std::vector<LogRecord> records;
};

class Log {
  public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static void AddSink(std::shared_ptr<LogSink> sink);
    static void RemoveSink(const std::shared_ptr<LogSink>& sink);
    // The console sink is on by default; tests and quiet runs switch it off.
    static void SetConsoleEnabled(bool enabled);
    // Info by default: debug traces are hidden.
    static void SetConsoleMinimum(LogLevel minimum);
};

// Adds a capture sink for its lifetime (and mutes the console unless asked not to).
class ScopedLogCapture {
  public:
    explicit ScopedLogCapture(bool muteConsole = true);
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    CaptureLogSink& Sink() { return *sink; }
    bool Contains(std::string_view text) const { return sink->Contains(text); }
    bool Contains(LogLevel level, std::string_view text) const { return sink->Contains(level, text); }
    std::size_t Count(LogLevel level) const { return sink->Count(level); }

  private:
    std::shared_ptr<CaptureLogSink> sink;
    bool mutedConsole;
};

}  // namespace engine
