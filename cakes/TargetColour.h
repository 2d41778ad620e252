#pragma once

#include "engine/base/Geometry.h"

// How the cake records compare batter colours.

// How far apart two colour components may lie and still count as the same colour.
inline constexpr float targetColourTolerance = 0.01f;

// True when red, green and blue of the made colour each lie strictly within the tolerance of the
// ordered one; alpha is not compared, and a component that is not a number never matches.
bool targetColoursMatch(const engine::Colour4F& made, const engine::Colour4F& aim);
