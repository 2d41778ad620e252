#pragma once

#include <string>

#include "cakes/CakeLayer.h"
#include "cakes/PrincessTargetData.h"

// The controller of one princess cake: the batter station, the princess station from the bowl
// hand-over on, the oven between the pour and the princess figure, and in target mode an order
// drawn at the start and shown on the order card.
class FourthCakeLayer : public CakeLayer {
public:
    // The oven's frames for the princess cake.
    static constexpr const char* halfBakedFrame = "shengri_3_2.png";
    static constexpr const char* bakedFrame = "shengri_3_3_1.png";

    // A new, auto-released controller in the mode; in target mode it has drawn its order.
    static FourthCakeLayer* create(bool isTargetMode);

    using CakeLayer::init;
    // The base, the kind's sheets and, in target mode, the order. Always true.
    bool init() override;
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    void toOvenLayer() override;
    void toPaperLayer(engine::Node* cup) override;

    // Draws a random order of owned items (and the next to buy) and shows it on a new order card.
    // The head is drawn only among the heads the station's tray offers.
    virtual void generateTargetCake();
    // The order; in free mode the fresh record.
    virtual PrincessTargetData getTargetData() const;
    virtual void setTargetData(PrincessTargetData data);

    std::string typeName() const override { return "FourthCakeLayer"; }

protected:
    FourthCakeLayer() = default;

    CakeClassifyLayer* createStation() override;
    void giveOrderTo(CakeClassifyLayer* station) override;
    void openAfterOvenStep(CakeClassifyLayer* station) override;

private:
    // The order's picture on the card's root: plate, dome, head, cream, decoration.
    void addOrderPicture(engine::Node* root) const;

    PrincessTargetData targetData;
};
