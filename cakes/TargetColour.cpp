#include "cakes/TargetColour.h"

namespace {

bool componentMatches(float made, float aim) {
    // Written as two strict comparisons so that a NaN difference fails both.
    const float difference = made - aim;
    return -targetColourTolerance < difference && difference < targetColourTolerance;
}

}  // namespace

bool targetColoursMatch(const engine::Colour4F& made, const engine::Colour4F& aim) {
    return componentMatches(made.r, aim.r) && componentMatches(made.g, aim.g) && componentMatches(made.b, aim.b);
}
