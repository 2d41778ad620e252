#pragma once

#include <string>

#include "cakes/BirthTargetData.h"
#include "cakes/CakeLayer.h"

class BirthCakeLayer;

// The controller of one birthday cake: the batter station, the birthday station from the bowl
// hand-over on, the oven between the pour and the knife, and in target mode an order drawn at
// the start and shown on the order card.
class SecondCakeLayer : public CakeLayer {
public:
    // The oven's frames for the birthday cake.
    static constexpr const char* halfBakedFrame = "shengri_3_2.png";
    static constexpr const char* bakedFrame = "shengri_3_3.png";

    // A new, auto-released controller in the mode; in target mode it has drawn its order.
    static SecondCakeLayer* create(bool isTargetMode);

    using CakeLayer::init;
    // The base, the kind's sheets and, in target mode, the order. Always true.
    bool init() override;
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    void toOvenLayer() override;
    void toPaperLayer(engine::Node* cup) override;

    // Draws a random order of owned items (and the next to buy) and shows it on a new order card.
    virtual void generateTargetCake();
    // The order; in free mode the fresh record.
    virtual BirthTargetData getTargetData() const;
    virtual void setTargetData(BirthTargetData data);

    // The birthday station from the first bowl hand-over on; null for a station of another kind.
    BirthCakeLayer* getClassifyLayer() const;

    std::string typeName() const override { return "SecondCakeLayer"; }

protected:
    SecondCakeLayer() = default;

    CakeClassifyLayer* createStation() override;
    void giveOrderTo(CakeClassifyLayer* station) override;
    void openAfterOvenStep(CakeClassifyLayer* station) override;

private:
    // The order's picture on the card's root: plate, two layers with their fruit and cream, and
    // the decoration, candy jar, banner and candles the order has.
    void addOrderPicture(engine::Node* root) const;

    BirthTargetData targetData;
};
