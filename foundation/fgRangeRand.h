#pragma once

// A number between min and max drawn from the engine's shared random generator: min + (max −
// min) × r, with r a 31-bit draw scaled to [0, 1), so max itself comes only through rounding.
// Equal bounds give that bound.
float fgRangeRand(float min, float max);
