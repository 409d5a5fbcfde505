/*
 * Records service calls and brings their callbacks back to the game. RecordCall stamps a call with
 * its thread, frame and wall-clock second, writes it to the event log as one JSON line and then
 * hands it to the bounded recorder. Callbacks either wait in the delivery queue until Pump reaches
 * their due time, or run on the worker thread. Recorder, log, queue and worker each guard their
 * changing state with a mutex of their own; the settings, the random stream and `now` have no
 * lock.
 */
#include "engine/sdk/SdkCore.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine::sdk {

std::string SdkField::ToText(bool reveal) const {
    if (secret && !reveal) {
        const auto* text = std::get_if<std::string>(&value);
        // A secret that does not hold a string is masked as if it were empty, so neither its value
        // nor its type shows.
        return MaskSecret(text ? *text : std::string());
    }
    return ScalarText(value);
}

// The pointer goes into `fields`, so it is good only while the call lives and its fields are not
// changed.
const SdkField* SdkCall::Field(std::string_view fieldName) const {
    for (const auto& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

std::string SdkCall::Text(std::string_view fieldName) const {
    const SdkField* f = Field(fieldName);
    return f ? f->ToText(true) : std::string();
}

// With a capacity of 0 the first Record would call pop_front on an empty deque, hence the minimum
// of 1.
SdkRecorder::SdkRecorder(std::size_t capacity) : capacity(std::max<std::size_t>(capacity, 1)) {}

void SdkRecorder::Record(SdkCall call) {
    std::lock_guard lock(mutex);
    // The key copies both names before the call itself is moved into the deque below.
    auto key = std::make_pair(call.sdk, call.name);
    ++counts[std::move(key)];
    // With capacity 3 and calls A, B, C kept, recording D drops A and raises `dropped` to 1; the
    // count for A's name stays.
    if (calls.size() >= capacity) {
        calls.pop_front();
        ++dropped;
    }
    calls.push_back(std::move(call));
}

std::vector<SdkCall> SdkRecorder::Calls() const {
    std::lock_guard lock(mutex);
    return {calls.begin(), calls.end()};
}

std::vector<SdkCall> SdkRecorder::Calls(std::string_view sdk, std::string_view name) const {
    std::lock_guard lock(mutex);
    std::vector<SdkCall> out;
    for (const auto& c : calls)
        if (c.sdk == sdk && (name.empty() || c.name == name)) out.push_back(c);
    return out;
}

std::size_t SdkRecorder::Count(std::string_view sdk, std::string_view name) const {
    std::lock_guard lock(mutex);
    // Looked up in the totals, not in the kept calls, so dropped calls still count.
    const auto it = counts.find(std::make_pair(std::string(sdk), std::string(name)));
    return it == counts.end() ? 0 : it->second;
}

std::size_t SdkRecorder::Dropped() const {
    std::lock_guard lock(mutex);
    return dropped;
}

void SdkRecorder::Clear() {
    std::lock_guard lock(mutex);
    calls.clear();
    counts.clear();
    dropped = 0;
}

SdkEventLog::SdkEventLog(std::filesystem::path file) : file(std::move(file)) {}

SdkEventLog::~SdkEventLog() {
    if (fd >= 0) ::close(fd);
}

std::string SdkEventLog::FormatLine(const SdkCall& call, std::int64_t unixSeconds) {
    // The ordered type writes members in the order they are set here; the plain json type would
    // sort them by name.
    nlohmann::ordered_json line;
    line["time"] = unixSeconds;
    line["frame"] = call.frame;
    line["sdk"] = call.sdk;
    line["call"] = call.name;
    line["thread"] = call.onMainThread ? "main" : "worker";
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& f : call.fields) {
        if (f.secret) {
            fields[f.name] = f.ToText(false);
            continue;
        }
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, double>) {
                    if (std::isfinite(v))
                        fields[f.name] = v;
                    else
                        fields[f.name] = f.ToText(false);  // JSON has no NaN
                } else {
                    // Strings, integers and flags keep their JSON type. If two fields share a
                    // name, the later value replaces the earlier one.
                    fields[f.name] = v;
                }
            },
            f.value);
    }
    line["fields"] = std::move(fields);
    // Invalid UTF-8 from outside must not stop the log.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SdkEventLog::Append(const SdkCall& call, std::int64_t unixSeconds) {
    if (file.empty()) return;
    const std::string text = FormatLine(call, unixSeconds) + '\n';
    std::lock_guard lock(mutex);
    // Set after a failed open and never reset, so the error is logged once and the file is not
    // tried again.
    if (failed) return;
    if (fd < 0) {
        std::error_code ec;
        // An error here is not reported on its own: if the folder is still missing, the open below
        // fails and reports it.
        if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
        fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            failed = true;
            Log::Error("SDK event log: cannot open " + file.string() + "; no more SDK events are written");
            return;
        }
    }
    // Where this line starts; every writer of the file is under this lock.
    const off_t start = ::lseek(fd, 0, SEEK_END);
    ssize_t written;
    do {
        written = ::write(fd, text.data(), text.size());
    } while (written < 0 && errno == EINTR);
    // Example: the file has 500 bytes and only 70 of a 120-byte line get written. The file is cut
    // from 570 back to 500 and the line counts as lost.
    if (written == static_cast<ssize_t>(text.size())) {
        if (lostLines > 0)
            Log::Info("SDK event log: writing to " + file.string() + " works again; " +
                      std::to_string(lostLines) + " SDK event(s) were not recorded");
        lostLines = 0;
        return;
    }
    // Taken before ftruncate can change errno. A short write sets no errno, so it is reported as a
    // full disk.
    const int error = written < 0 ? errno : ENOSPC;
    // A part of the line would run into the next one: take it back.
    if (written > 0 && start >= 0 && ::ftruncate(fd, start) != 0)
        Log::Error("SDK event log: cannot take back a cut line in " + file.string() + " (" +
                   std::strerror(errno) + ")");
    // A full disk or a failing device: say it once, and try again with the next line.
    if (lostLines++ == 0)
        Log::Warning("SDK event log: cannot write to " + file.string() + " (" + std::strerror(error) +
                     "); SDK events are not being recorded");
}

void DeliveryQueue::Post(std::function<void()> fn, double delaySeconds) {
    if (!fn) return;
    // A NaN or infinite delay would give a due time that never compares properly with the clock;
    // it becomes 0, as a negative one does.
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    std::lock_guard lock(mutex);
    // The delay counts from the time of the last pump, not from the moment of posting: after
    // Pump(10.0), a delay of 0.5 is due at 10.5.
    items.push_back({nextSeq++, lastNow + delaySeconds, std::move(fn)});
}

int DeliveryQueue::Pump(double now) {
    std::vector<Item> due;
    {
        // The lock covers only the split. Callbacks run after it is released, so they may call
        // Post on this queue without a deadlock.
        std::lock_guard lock(mutex);
        lastNow = now;
        // Items posted from here on (by what runs below) have a larger seq and wait for the next pump.
        auto split =
            std::stable_partition(items.begin(), items.end(), [&](const Item& i) { return i.due > now; });
        due.assign(std::make_move_iterator(split), std::make_move_iterator(items.end()));
        items.erase(split, items.end());
    }
    // Posting order among the due items; an earlier due time does not overtake an earlier post.
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    for (auto& item : due) item.fn();
    return static_cast<int>(due.size());
}

std::size_t DeliveryQueue::Pending() const {
    std::lock_guard lock(mutex);
    return items.size();
}

void DeliveryQueue::Clear() {
    std::lock_guard lock(mutex);
    items.clear();
}

// `thread` is the last member, so the mutex, the conditions and the job list exist before Run
// starts using them.
SdkWorker::SdkWorker() : thread([this] { Run(); }) {}

SdkWorker::~SdkWorker() {
    Stop();
}

void SdkWorker::Stop() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        stopping = true;
        jobs.clear();
    }
    wake.notify_all();
    // The joinable test makes a second Stop harmless, and the id test keeps a job that calls Stop
    // from joining its own thread.
    if (thread.joinable() && thread.get_id() != std::this_thread::get_id()) thread.join();
}

void SdkWorker::Post(std::function<void()> job) {
    if (!job) return;
    {
        std::lock_guard lock(mutex);
        if (stopping) return;
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void SdkWorker::WaitIdle() {
    std::unique_lock lock(mutex);
    // A job leaves the list before it runs, so an empty list alone is not enough. A job must not
    // call this: `busy` stays true until that job returns.
    idle.wait(lock, [this] { return (jobs.empty() && !busy) || stopping; });
}

void SdkWorker::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !jobs.empty(); });
        if (stopping) break;
        auto job = std::move(jobs.front());
        jobs.pop_front();
        busy = true;
        // Jobs run unlocked, so they can post further jobs and do not block other threads that
        // post.
        lock.unlock();
        // An exception leaving the thread function would end the whole program.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("SDK worker: a callback threw: ") + e.what());
        } catch (...) {
            Log::Error("SDK worker: a callback threw");
        }
        lock.lock();
        busy = false;
        if (jobs.empty()) idle.notify_all();
    }
    busy = false;
    idle.notify_all();
}

// `settings` is declared before `eventLog` and `rng`, which read it here. The thread that builds
// the core counts as the main thread from then on.
SdkCore::SdkCore(SdkCoreOptions options)
    : settings(std::move(options.settings)),
      eventLog(settings.EventLog ? std::move(options.eventLogFile) : std::filesystem::path()),
      rng(settings.Seed),
      mainThread(std::this_thread::get_id()) {}

void SdkCore::SetSettings(SdkSettings value) {
    value.Validate();
    value.ClampBehaviour();
    settings = std::move(value);
    // Setting the same seed again restarts the same series of draws.
    rng.seed(settings.Seed);
}

void SdkCore::RecordCall(std::string_view sdk, std::string_view name, std::vector<SdkField> fields) {
    const bool onMain = IsMainThread();
    if (onMain) unixNow.store(Clock::UnixSeconds());
    SdkCall call{std::string(sdk), std::string(name), std::move(fields), onMain, frame.load()};
    // The log goes first because the recorder takes the call by move.
    if (eventLog.Enabled()) eventLog.Append(call, unixNow.load());
    recorder.Record(std::move(call));
}

double SdkCore::Draw() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng);
}

void SdkCore::Pump(double unscaledNow, std::int64_t frameCount) {
    // Frame and clocks are updated before delivery, so callbacks that record calls get this
    // frame's stamps.
    now = unscaledNow;
    frame.store(frameCount);
    unixNow.store(Clock::UnixSeconds());
    main.Pump(unscaledNow);
}

}  // namespace engine::sdk
