/*
 * Compares and prints paper-cup records: the score gives partial credit for each point that
 * agrees, while equality needs every field, `reserved` included, to agree.
 */
#include "cakes/PaperTargetData.h"

#include <ostream>

#include "cakes/TargetColour.h"

float PaperTargetData::similarity(const PaperTargetData& aim) const {
    // Pointers to members let one loop compare the six indices. A new family needs both an entry
    // here and a higher `pointCount`: without the entry it never scores, and without the count a
    // full match would give 8/7.
    const std::int32_t PaperTargetData::*const families[] = {&PaperTargetData::cup,   &PaperTargetData::decorate,
                                                             &PaperTargetData::cream, &PaperTargetData::candy,
                                                             &PaperTargetData::sugar, &PaperTargetData::fruit};
    int points = targetColoursMatch(color, aim.color) ? 1 : 0;
    for (const auto family : families)
        if (this->*family == aim.*family) ++points;
    // Dividing as double keeps the fraction, so 5 points give about 0.714; int division would give
    // 0 below 7.
    return static_cast<float>(points / static_cast<double>(pointCount));
}

bool PaperTargetData::operator==(const PaperTargetData& other) const {
    return color == other.color && reserved == other.reserved && cup == other.cup && decorate == other.decorate &&
           cream == other.cream && candy == other.candy && sugar == other.sugar && fruit == other.fruit;
}

std::ostream& operator<<(std::ostream& os, const PaperTargetData& data) {
    return os << "{color (" << data.color.r << ", " << data.color.g << ", " << data.color.b << ", " << data.color.a
              << "), reserved " << data.reserved << ", cup " << data.cup << ", decorate " << data.decorate << ", cream "
              << data.cream << ", candy " << data.candy << ", sugar " << data.sugar << ", fruit " << data.fruit << "}";
}
