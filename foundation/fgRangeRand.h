#pragma once

// A number between min and max drawn from the process's 48-bit generator (lrand48, seeded at
// start-up): min + (max − min) × r, with r the 31-bit draw scaled to [0, 1), so max itself
// comes only through rounding. Equal bounds give that bound.
float fgRangeRand(float min, float max);
