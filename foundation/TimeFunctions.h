#pragma once

#include <ctime>

// Clocks and calendar helpers.

// The processor time the process has used, in ticks of the processor clock (1,000,000 a
// second): it stands still while the process waits, so it is no wall clock.
long getCurrent_msec();
// The processor seconds since `start`, a reading of `getCurrent_msec`.
float getPassed_sec(long start);

// The wall-clock time of day in milliseconds, wrapped to 32 bits: only the difference of two
// close readings means anything.
int getMillisecond();
// The local calendar time of now, to the second.
std::tm getLocalSystemTime();

// The days of the month (1 = January to 12 = December) in the year, leap years counted; 0 for
// a month outside 1 to 12.
int getDayNumInMonth(int year, int month);
