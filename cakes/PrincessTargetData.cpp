/*
 * Scores, compares and prints princess-cake records, with equality stricter than a full score.
 */
#include "cakes/PrincessTargetData.h"

#include <ostream>

#include "cakes/TargetColour.h"

float PrincessTargetData::similarity(const PrincessTargetData& aim) const {
    int points = 0;
    if (head == aim.head) ++points;
    if (cream == aim.cream) ++points;
    if (decorate == aim.decorate) ++points;
    // The order's cream decides here, not the player's: a fresh record against head 2, cream 3,
    // decoration 1 still scores 0.25.
    if (aim.cream != sheerCream || targetColoursMatch(color, aim.color)) ++points;
    return 0.25f * static_cast<float>(points);
}

// Colour counts here whatever the cream, so two records can score 1 and still be unequal.
bool PrincessTargetData::operator==(const PrincessTargetData& other) const {
    return color == other.color && reserved == other.reserved && head == other.head && cream == other.cream &&
           decorate == other.decorate;
}

std::ostream& operator<<(std::ostream& os, const PrincessTargetData& data) {
    return os << "{color (" << data.color.r << ", " << data.color.g << ", " << data.color.b << ", " << data.color.a
              << "), reserved " << data.reserved << ", head " << data.head << ", cream " << data.cream << ", decorate "
              << data.decorate << "}";
}
