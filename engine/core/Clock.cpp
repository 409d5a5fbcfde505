/*
 * Converts between Unix seconds and civil local time, either by the C library's zone rules or by
 * plain calendar arithmetic with a fixed offset. The static calls go through Active(), which picks
 * the installed clock or a built-in system clock, so installing another changes the answer for
 * every caller of them. The installed pointer is borrowed: replace or reset it before its clock is
 * destroyed.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace engine {

namespace {

IClock* current = nullptr;

// Days since 1970-01-01 of a proleptic Gregorian date (month 1..12), and back (H. Hinnant's algorithms).
std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Years are counted from March, so the leap day falls last and January and February belong to
    // the year before. 1970-01-01 becomes year 1969, era 4, yoe 369, doy 306, and the result comes
    // to 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, int& m, int& d) {
    z += 719468;
    // Subtracting 146096 makes the truncating division round down for negative z, which keeps doe
    // in 0..146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

// Rounds towards minus infinity, where C++ division truncates towards zero. One second before the
// epoch is day -1, leaving 86399 seconds, or 23:59:59.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

LocalTime FromTm(const std::tm& tm) {
    return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min,         tm.tm_sec,     tm.tm_wday, tm.tm_yday};
}

}  // namespace

std::int64_t SystemClock::UnixSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

LocalTime SystemClock::ToLocal(std::int64_t unixSeconds) const {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm);
}

std::int64_t SystemClock::FromLocal(const LocalTime& local) const {
    std::tm tm{};
    tm.tm_year = local.year - 1900;
    tm.tm_mon = local.month - 1;
    tm.tm_mday = local.day;
    tm.tm_hour = local.hour;
    tm.tm_min = local.minute;
    tm.tm_sec = local.second;
    tm.tm_isdst = -1;  // let the zone rules decide
    // mktime carries out-of-range fields over by itself, and gives -1 for a time it cannot
    // represent.
    return static_cast<std::int64_t>(std::mktime(&tm));
}

LocalTime FakeClock::ToLocal(std::int64_t unixSeconds) const {
    const std::int64_t t = unixSeconds + offset;
    const std::int64_t days = FloorDiv(t, 86400);
    const std::int64_t secs = t - days * 86400;
    LocalTime local;
    std::int64_t year = 0;
    CivilFromDays(days, year, local.month, local.day);
    local.year = static_cast<int>(year);
    local.hour = static_cast<int>(secs / 3600);
    local.minute = static_cast<int>(secs / 60 % 60);
    local.second = static_cast<int>(secs % 60);
    // The inner remainder is -6..6, so adding 11 keeps it positive: day 0 gives 4, day -1 gives 3,
    // a Wednesday.
    local.weekday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    local.yearDay = static_cast<int>(days - DaysFromCivil(year, 1, 1));
    return local;
}

std::int64_t FakeClock::FromLocal(const LocalTime& local) const {
    // Normalise the month first; days, hours, minutes and seconds simply add up.
    std::int64_t monthIndex = static_cast<std::int64_t>(local.year) * 12 + (local.month - 1);
    // Month 13 of 2024 is index 24300, which gives year 2025, month 1. Floor division makes month
    // 0 the December of the year before.
    const std::int64_t year = FloorDiv(monthIndex, 12);
    const int month = static_cast<int>(monthIndex - year * 12) + 1;
    const std::int64_t days = DaysFromCivil(year, month, 1) + (local.day - 1);
    return days * 86400 + static_cast<std::int64_t>(local.hour) * 3600 +
           static_cast<std::int64_t>(local.minute) * 60 + local.second - offset;
}

IClock* Clock::Current() {
    return current;
}
void Clock::SetCurrent(IClock* clock) {
    current = clock;
}

namespace {
const IClock& Active() {
    static const SystemClock system;
    if (current) return *current;
    return system;
}
}  // namespace

std::int64_t Clock::UnixSeconds() {
    return Active().UnixSeconds();
}
LocalTime Clock::LocalNow() {
    return Active().LocalNow();
}
LocalTime Clock::ToLocal(std::int64_t unixSeconds) {
    return Active().ToLocal(unixSeconds);
}
std::int64_t Clock::FromLocal(const LocalTime& local) {
    return Active().FromLocal(local);
}

}  // namespace engine
