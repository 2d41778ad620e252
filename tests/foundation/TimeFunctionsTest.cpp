/*
 * Checks the calendar and clock helpers against a fixed table and against the standard clocks. An
 * exact clock reading cannot be known beforehand, so the tests take a standard reading on each
 * side of the call and require the result to fit between them. busyWork burns processor time
 * between two readings, because sleeping would leave the processor clock almost still.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "foundation/TimeFunctions.h"

namespace {

TEST(TimeFunctionsTest, DaysInMonthCountLeapYears) {
    struct Case {
        int year, month, days;
    };
    // The century years matter most: 1900 and 2100 divide by 100 but not by 400 and have 28 days,
    // while 2000 and 2400 have 29.
    const Case cases[] = {
        {2000, 2, 29}, {1900, 2, 28}, {2024, 2, 29}, {2023, 2, 28}, {2023, 12, 31}, {2023, 4, 30}, {2023, 1, 31},
        {2023, 6, 30}, {2023, 7, 31}, {2023, 8, 31}, {2023, 9, 30}, {2023, 11, 30}, {2100, 2, 28}, {2400, 2, 29},
    };
    for (const Case& c : cases) EXPECT_EQ(getDayNumInMonth(c.year, c.month), c.days) << c.year << "-" << c.month;
}

TEST(TimeFunctionsTest, MonthOutsideTheYearHasNoDays) {
    for (int month : {0, 13, -1, 100}) EXPECT_EQ(getDayNumInMonth(2023, month), 0) << month;
}

// Work the processor must really do, so that its clock moves on.
unsigned busyWork(long ticks) {
    const long start = getCurrent_msec();
    unsigned sum = 0;
    // The clock is read once per 10000 rounds, so the work may overrun the asked ticks but does
    // not fall short.
    while (getCurrent_msec() - start < ticks)
        for (unsigned i = 0; i < 10000; ++i) sum += i * i;
    return sum;
}

TEST(TimeFunctionsTest, ProcessorClockCountsMicrosecondsOfProcessorTime) {
    const long before = static_cast<long>(std::clock());
    const long start = getCurrent_msec();
    const long after = static_cast<long>(std::clock());
    EXPECT_GE(start, before);
    EXPECT_LE(start, after);

    busyWork(20000);
    const float passed = getPassed_sec(start);
    // Read after getPassed_sec, so now - start bounds it from above; 20000 ticks at a million a
    // second give the lower bound of 0.02.
    const long now = getCurrent_msec();
    EXPECT_GE(passed, 0.02f);
    EXPECT_LE(passed, static_cast<float>(now - start) / 1e6f);
}

TEST(TimeFunctionsTest, MillisecondReadingsDifferByTheElapsedTime) {
    const auto wallBefore = std::chrono::system_clock::now();
    const int first = getMillisecond();
    busyWork(5000);
    const int second = getMillisecond();
    const auto wallAfter = std::chrono::system_clock::now();
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(wallAfter - wallBefore).count();
    // Unsigned difference: the readings wrap at 32 bits.
    const auto difference = static_cast<long long>(static_cast<unsigned>(second) - static_cast<unsigned>(first));
    EXPECT_GE(difference, 0);
    // Whole-millisecond readings can differ by one more than the truncated wall time: instants
    // 10.9 and 16.0 read 10 and 16, so 6 for 5.1 elapsed.
    EXPECT_LE(difference, wall + 1);
}

TEST(TimeFunctionsTest, LocalSystemTimeIsNow) {
    const std::time_t before = std::time(nullptr);
    std::tm local = getLocalSystemTime();
    const std::time_t after = std::time(nullptr);
    const std::time_t read = std::mktime(&local);
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
}

}  // namespace
