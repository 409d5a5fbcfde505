#pragma once
// What every outside-service stand-in shares:
//   - the settings (SdkSettings.h) and a random stream of its own (so SDK draws never shift the game's);
//   - a recorder of every call, for tests: SDK name, call name, the fields in order, the calling thread;
//   - the event log, <data>/sdk-events.jsonl: one JSON line per call, secrets masked, append only, so a
//     user can see what would have been sent;
//   - a delivery queue: callbacks handed over on a later frame of the main thread (never inside the call
//     that caused them), pumped by the Engine at FrameStage::AsyncPump, after a delay on unscaled time;
//   - a worker thread for the callbacks the real SDKs deliver off the main thread (ad revenue).

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/sdk/SdkSettings.h"

namespace engine::sdk {

// The text of a scalar (string, number, integer or flag) as the event log and the remote values write it.
template <class Variant>
std::string ScalarText(const Variant& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else if constexpr (std::is_same_v<T, double>) {
                char buffer[32];
                std::snprintf(buffer, sizeof buffer, "%.17g", v);
                return buffer;
            } else {
                return std::to_string(v);
            }
        },
        value);
}

// One parameter of a recorded call. Secrets are kept as given in memory (tests compare them) and masked
// everywhere they are written or logged.
struct SdkField {
    using Value = std::variant<std::string, double, std::int64_t, bool>;
    std::string name;
    Value value;
    bool secret = false;

    static SdkField Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static SdkField Secret(std::string name, std::string value) {
        return {std::move(name), std::move(value), true};
    }
    static SdkField Number(std::string name, double value) { return {std::move(name), value}; }
    static SdkField Integer(std::string name, std::int64_t value) { return {std::move(name), value}; }
    static SdkField Flag(std::string name, bool value) { return {std::move(name), value}; }

    // The value as text ("0.012", "true"); secrets masked unless `reveal`.
    std::string ToText(bool reveal = false) const;
};

struct SdkCall {
    std::string sdk;   // "ads", "attribution", "analytics", "social", ...
    std::string name;  // "LoadRewardedAd", "TrackEvent", ...
    std::vector<SdkField> fields;
    bool onMainThread = true;
    std::int64_t frame = 0;

    // The first field of that name, or null.
    const SdkField* Field(std::string_view fieldName) const;
    // Its value as text (secrets revealed: this is for tests); "" when absent.
    std::string Text(std::string_view fieldName) const;
};

// The calls of a run as tests read them. Thread-safe. Only the last Capacity() calls are kept (a long
// run makes tens of calls a level, for ever; the event log on disk holds them all), but Count is exact
// for the whole run.
class SdkRecorder {
  public:
    static constexpr std::size_t DefaultCapacity = 4096;
    explicit SdkRecorder(std::size_t capacity = DefaultCapacity);

    void Record(SdkCall call);
    // The kept calls, oldest first.
    std::vector<SdkCall> Calls() const;
    // Kept calls of one SDK, optionally of one name.
    std::vector<SdkCall> Calls(std::string_view sdk, std::string_view name = {}) const;
    // Every call of that SDK and name since the start (or the last Clear), kept or not.
    std::size_t Count(std::string_view sdk, std::string_view name) const;
    // Calls recorded but no longer kept.
    std::size_t Dropped() const;
    std::size_t Capacity() const { return capacity; }
    void Clear();

  private:
    mutable std::mutex mutex;
    std::size_t capacity;
    std::deque<SdkCall> calls;
    std::size_t dropped = 0;
    std::map<std::pair<std::string, std::string>, std::size_t, std::less<>> counts;
};

// Appends one line per call to a file, opened at the first line (an engine that makes no call writes
// nothing). Thread-safe. A file that cannot be opened is one error, then the log stays off. Each line goes
// out in one write and is whole or absent: a write cut short (a full disk) is taken back to the line's
// start. A failing disk is one warning, later lines are still tried, and the first that gets through
// says so once.
class SdkEventLog {
  public:
    explicit SdkEventLog(std::filesystem::path file = {});
    ~SdkEventLog();
    SdkEventLog(const SdkEventLog&) = delete;
    SdkEventLog& operator=(const SdkEventLog&) = delete;

    void Append(const SdkCall& call, std::int64_t unixSeconds);
    const std::filesystem::path& File() const { return file; }
    bool Enabled() const { return !file.empty(); }

    // The line written for `call` (no newline).
    static std::string FormatLine(const SdkCall& call, std::int64_t unixSeconds);

  private:
    std::mutex mutex;
    std::filesystem::path file;
    int fd = -1;
    bool failed = false;
    std::size_t lostLines = 0;  // since the last line that was written
};

// Callbacks for the main thread. Post from any thread; Pump on the main thread delivers, in posting order,
// every item whose delay has passed and that was posted before this pump began (an item posted during a
// pump waits for the next frame).
class DeliveryQueue {
  public:
    void Post(std::function<void()> fn, double delaySeconds = 0.0);
    // `now` is unscaled seconds; returns how many ran.
    int Pump(double now);
    std::size_t Pending() const;
    void Clear();

  private:
    struct Item {
        std::uint64_t seq;
        double due;
        std::function<void()> fn;
    };
    mutable std::mutex mutex;
    std::vector<Item> items;
    std::uint64_t nextSeq = 1;
    double lastNow = 0.0;
};

// One background thread running posted jobs in order. The destructor finishes the job under way, drops the
// rest and joins.
class SdkWorker {
  public:
    SdkWorker();
    ~SdkWorker();
    SdkWorker(const SdkWorker&) = delete;
    SdkWorker& operator=(const SdkWorker&) = delete;

    void Post(std::function<void()> job);
    // Blocks until every job posted so far has run (tests).
    void WaitIdle();
    // Finishes the job under way, drops the rest and joins; later posts are dropped.
    void Stop();
    std::thread::id ThreadId() const { return thread.get_id(); }

  private:
    void Run();
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> jobs;
    bool busy = false;
    bool stopping = false;
    std::thread thread;
};

struct SdkCoreOptions {
    SdkSettings settings = SdkSettings::Defaults();
    std::filesystem::path eventLogFile;  // empty: no event log
};

class SdkCore {
  public:
    explicit SdkCore(SdkCoreOptions options = {});

    const SdkSettings& Settings() const { return settings; }
    // Tests and tools: new behaviour from now on (validated like a loaded file).
    void SetSettings(SdkSettings value);

    SdkRecorder& Recorder() { return recorder; }
    SdkEventLog& EventLog() { return eventLog; }
    DeliveryQueue& Main() { return main; }
    SdkWorker& Worker() { return worker; }

    // Records the call and appends it to the event log. Any thread.
    void RecordCall(std::string_view sdk, std::string_view name, std::vector<SdkField> fields = {});

    // Delivers on the main thread in a later frame, after `delaySeconds` of unscaled time.
    void Later(std::function<void()> fn, double delaySeconds = 0.0) {
        main.Post(std::move(fn), delaySeconds);
    }
    void OnWorker(std::function<void()> fn) { worker.Post(std::move(fn)); }

    // A draw in [0, 1) from the SDKs' own stream (main thread).
    double Draw();

    // Main-thread pump (the Engine's AsyncPump stage calls SdkHost::Pump, which calls this first).
    void Pump(double unscaledNow, std::int64_t frame);
    double Now() const { return now; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread; }

  private:
    SdkSettings settings;
    SdkRecorder recorder;
    SdkEventLog eventLog;
    DeliveryQueue main;
    std::mt19937 rng;
    std::thread::id mainThread;
    double now = 0.0;
    std::atomic<std::int64_t> frame{0};
    // The wall clock as of the last main-thread read: worker threads stamp their lines with it rather than
    // reading the clock, which the main thread (and tests) may be changing.
    std::atomic<std::int64_t> unixNow{0};
    SdkWorker worker;  // last: joined before the rest goes
};

}  // namespace engine::sdk
