/*
 * Wraps the processor clock, the wall clock and the local calendar for callers, and works out
 * month lengths by the Gregorian leap rule.
 */
#include "foundation/TimeFunctions.h"

#include <sys/time.h>

#include <cstdint>

#include "guilib/Classes/gui/brxSystemFunctions.h"

namespace {

constexpr long processorTicksPerSecond = 1000000;
static_assert(CLOCKS_PER_SEC == processorTicksPerSecond, "the processor clock counts microseconds");

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

}  // namespace

long getCurrent_msec() { return static_cast<long>(std::clock()); }

float getPassed_sec(long start) {
    // Subtracted as whole ticks first: a float keeps about seven digits, so two large readings
    // converted separately would lose their small difference.
    return static_cast<float>(getCurrent_msec() - start) / static_cast<float>(processorTicksPerSecond);
}

int getMillisecond() {
    timeval now{};
    gettimeofday(&now, nullptr);
    // Unsigned arithmetic wraps without undefined behaviour; the result reads as a signed value.
    const std::uint32_t milliseconds =
        static_cast<std::uint32_t>(now.tv_sec) * 1000u + static_cast<std::uint32_t>(now.tv_usec / 1000);
    return static_cast<int>(milliseconds);
}

std::tm getLocalSystemTime() { return brx_GetTimeInfo(); }

int getDayNumInMonth(int year, int month) {
    static constexpr int daysInMonth[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    // February's table entry is 28, so leap years are caught before the lookup: 2000 gives 29,
    // 1900 gives 28.
    if (month == 2 && isLeapYear(year)) return 29;
    return daysInMonth[month - 1];
}
