#pragma once
// The wall clock. The game reads Unix seconds (stamps stored in prefs) and local civil time (notification
// times) through the current clock, which the Engine installs; tests put in a FakeClock and move days.

#include <cstdint>
#include <memory>

namespace engine {

// Broken-down local time. Fields out of range are normalised by IClock::FromLocal (day 32 is next month's
// 1st, hour 25 is tomorrow 01:00), which is how calendar arithmetic is done.
struct LocalTime {
    int year = 1970;
    int month = 1;    // 1..12
    int day = 1;      // 1..31
    int hour = 0;     // 0..23
    int minute = 0;   // 0..59
    int second = 0;   // 0..59
    int weekday = 4;  // 0 = Sunday; ignored by FromLocal
    int yearDay = 0;  // 0..365; ignored by FromLocal

    friend bool operator==(const LocalTime&, const LocalTime&) = default;
};

class IClock {
  public:
    virtual ~IClock() = default;
    virtual std::int64_t UnixSeconds() const = 0;
    virtual LocalTime ToLocal(std::int64_t unixSeconds) const = 0;
    virtual std::int64_t FromLocal(const LocalTime& local) const = 0;
    LocalTime LocalNow() const { return ToLocal(UnixSeconds()); }
};

// The machine's clock and time zone.
class SystemClock final : public IClock {
  public:
    std::int64_t UnixSeconds() const override;
    LocalTime ToLocal(std::int64_t unixSeconds) const override;
    std::int64_t FromLocal(const LocalTime& local) const override;
};

// A settable clock in a fixed-offset zone (no daylight saving), for tests.
class FakeClock final : public IClock {
  public:
    explicit FakeClock(std::int64_t unixSeconds = 1'700'000'000, int utcOffsetSeconds = 0)
        : now(unixSeconds), offset(utcOffsetSeconds) {}

    void SetUnixSeconds(std::int64_t unixSeconds) { now = unixSeconds; }
    void AdvanceSeconds(std::int64_t seconds) { now += seconds; }
    void AdvanceDays(int days) { now += static_cast<std::int64_t>(days) * 86400; }
    void SetUtcOffsetSeconds(int seconds) { offset = seconds; }
    // Sets now to the given local time.
    void SetLocal(const LocalTime& local) { now = FromLocal(local); }

    std::int64_t UnixSeconds() const override { return now; }
    LocalTime ToLocal(std::int64_t unixSeconds) const override;
    std::int64_t FromLocal(const LocalTime& local) const override;

  private:
    std::int64_t now;
    int offset;
};

// Static access to the current clock. With none installed, the system clock answers.
class Clock {
  public:
    static IClock* Current();
    static void SetCurrent(IClock* clock);

    static std::int64_t UnixSeconds();
    static LocalTime LocalNow();
    static LocalTime ToLocal(std::int64_t unixSeconds);
    static std::int64_t FromLocal(const LocalTime& local);
};

}  // namespace engine
