/*
 * Scores one cake record against another, compares two records field by field and prints them.
 */
#include "cakes/MarryTargetData.h"

#include <ostream>

#include "cakes/TargetColour.h"

namespace {

bool isSheer(std::int32_t cream) {
    return cream >= MarryTargetData::firstSheerCream && cream <= MarryTargetData::lastSheerCream;
}

}  // namespace

float MarryTargetData::similarity(const MarryTargetData& aim) const {
    int points = 0;
    if (upCream == aim.upCream) ++points;
    if (cream == aim.cream) ++points;
    if (decorate == aim.decorate) ++points;
    // Only the order's creams decide this. If it has creams 3 and 0 and just the colour is wrong,
    // the score is 3 * 0.25 = 0.75; with creams 1 and 2 it would be 1.
    const bool colourCounts = isSheer(aim.cream) || isSheer(aim.upCream);
    if (!colourCounts || targetColoursMatch(color, aim.color)) ++points;
    return 0.25f * static_cast<float>(points);
}

// Stricter than the score: a colour the score ignores still makes records unequal.
bool MarryTargetData::operator==(const MarryTargetData& other) const {
    return color == other.color && reserved == other.reserved && cream == other.cream && upCream == other.upCream &&
           decorate == other.decorate;
}

std::ostream& operator<<(std::ostream& os, const MarryTargetData& data) {
    return os << "{color (" << data.color.r << ", " << data.color.g << ", " << data.color.b << ", " << data.color.a
              << "), reserved " << data.reserved << ", cream " << data.cream << ", upCream " << data.upCream
              << ", decorate " << data.decorate << "}";
}
