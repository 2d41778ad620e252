/*
 * Scores the cake a player made against an order: a colour point, the slot points and a candle
 * point are added up and divided by pointCount. The order is passed as the argument, and the sides
 * are not interchangeable. Equality also takes in the spare field, which the score leaves out.
 */
#include "cakes/BirthTargetData.h"

#include <ostream>

#include "cakes/TargetColour.h"

float BirthTargetData::similarity(const BirthTargetData& aim) const {
    const int points = colorPoint(aim) + slotPoints(aim) + candlePoint(aim);
    // Dividing as double keeps the fraction: 8 of 9 points give about 0.889, where integer
    // division would give 0.
    return static_cast<float>(points / static_cast<double>(pointCount));
}

int BirthTargetData::colorPoint(const BirthTargetData& aim) const {
    return targetColoursMatch(color, aim.color) ? 1 : 0;
}

int BirthTargetData::slotPoints(const BirthTargetData& aim) const {
    // "None" on both sides is a match: the player left out what the order left out.
    const std::int32_t BirthTargetData::*const slots[] = {
        &BirthTargetData::fruit,    &BirthTargetData::cream, &BirthTargetData::upFruit, &BirthTargetData::upCream,
        &BirthTargetData::decorate, &BirthTargetData::candy, &BirthTargetData::hengfu};
    int points = 0;
    // A new slot needs an entry in this table and a higher pointCount, or a full match would score
    // above 1.
    for (const auto slot : slots)
        if (this->*slot == aim.*slot) ++points;
    return points;
}

int BirthTargetData::candlePoint(const BirthTargetData& aim) const {
    // An order without candles leaves them to the player's taste.
    if (aim.candles.empty()) return 1;
    // Sets ignore the order of choosing, but one missing or extra candle costs the whole point.
    return candles == aim.candles ? 1 : 0;
}

bool BirthTargetData::operator==(const BirthTargetData& other) const {
    return color == other.color && spare == other.spare && fruit == other.fruit && cream == other.cream &&
           upFruit == other.upFruit && upCream == other.upCream && decorate == other.decorate &&
           candles == other.candles && candy == other.candy && hengfu == other.hengfu;
}

std::ostream& operator<<(std::ostream& os, const BirthTargetData& data) {
    os << "{color (" << data.color.r << ", " << data.color.g << ", " << data.color.b << ", " << data.color.a
       << "), spare " << data.spare << ", fruit " << data.fruit << ", cream " << data.cream << ", upFruit "
       << data.upFruit << ", upCream " << data.upCream << ", decorate " << data.decorate << ", candles {";
    const char* separator = "";
    for (std::int32_t candle : data.candles) {
        os << separator << candle;
        separator = ", ";
    }
    return os << "}, candy " << data.candy << ", hengfu " << data.hengfu << "}";
}
