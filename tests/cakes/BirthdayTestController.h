#pragma once

#include <string>
#include <vector>

#include "cakes/BirthTargetData.h"
#include "cakes/CakeLayer.h"

class BirthCakeLayer;
class DoughLayer;
class OvenLayer;

namespace cakes_test {

// A birthday controller for the station's tests, playing the part the game's birthday
// controller plays: its batter station, the bowl hand-over that builds the birthday station once
// and passes it the order, the oven between the pour and the decorating, and the hand-back of
// the baked cake through `BirthCakeLayer::toKnifeLayer`. In target mode it shows an order card
// with a picture of the ordered cake. What happens is written to a journal.
class BirthdayTestController : public CakeLayer {
public:
    // The oven's frames for the birthday cake.
    static constexpr const char* halfBakedFrame = "shengri_3_2.png";
    static constexpr const char* bakedFrame = "shengri_3_3.png";
    // The sheets the birthday controller loads.
    static const std::vector<std::string>& sheets();

    // A new, auto-released controller in the mode with its batter station; in target mode it
    // keeps the order and shows it on an order card.
    static BirthdayTestController* create(bool targetMode, const BirthTargetData& order = BirthTargetData());

    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    void toOvenLayer() override;
    void toPaperLayer(engine::Node* cup) override;

    DoughLayer* dough() const { return doughLayer; }
    BirthCakeLayer* station() const { return birthLayer; }
    OvenLayer* oven() const { return ovenLayer; }
    // The order card's cake picture in target mode.
    engine::Node* orderCake() const { return orderPicture; }

    // What happened, in order: "toPaperCup", "stationBuilt", "toOvenLayer", "toPaperLayer".
    std::vector<std::string> journal;
    int stationsBuilt = 0;

private:
    BirthdayTestController() = default;
    // The order card with a picture of the ordered cake, added at z 98.
    void addOrderCard();
    // Builds the station in place, as the game's controller does, and adds it at z 21.
    void buildStation();

    BirthTargetData order;
    BirthCakeLayer* birthLayer = nullptr;  // a child once built
    OvenLayer* ovenLayer = nullptr;        // a child while baking
    engine::Node* orderPicture = nullptr;  // on the card
};

}  // namespace cakes_test
