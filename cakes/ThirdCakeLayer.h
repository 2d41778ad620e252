#pragma once

#include <string>

#include "cakes/CakeLayer.h"
#include "cakes/MarryTargetData.h"

// The controller of one wedding cake: the batter station, the wedding station from the bowl
// hand-over on, the oven between the pour and the creams (both tins go in, the lower one comes
// back), and in target mode an order drawn at the start and shown on the order card.
class ThirdCakeLayer : public CakeLayer {
public:
    // The oven's frames for the wedding cake.
    static constexpr const char* halfBakedFrame = "shengri_3_2.png";
    static constexpr const char* bakedFrame = "shengri_3_3.png";

    // A new, auto-released controller in the mode; in target mode it has drawn its order.
    static ThirdCakeLayer* create(bool isTargetMode);

    using CakeLayer::init;
    // The base, the kind's sheets and, in target mode, the order. Always true.
    bool init() override;
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    // The station's lower and upper tin go into the oven on their two plates.
    void toOvenLayer() override;
    void toPaperLayer(engine::Node* cup) override;

    // Draws a random order of owned items (and the next to buy) and shows it on a new order card.
    virtual void generateTargetCake();
    // The order; in free mode the fresh record.
    virtual MarryTargetData getTargetData() const;
    virtual void setTargetData(MarryTargetData data);

    std::string typeName() const override { return "ThirdCakeLayer"; }

protected:
    ThirdCakeLayer() = default;

    CakeClassifyLayer* createStation() override;
    void giveOrderTo(CakeClassifyLayer* station) override;
    void openAfterOvenStep(CakeClassifyLayer* station) override;

private:
    // The order's picture on the card's root: plate, two tiers with their creams, decoration.
    void addOrderPicture(engine::Node* root) const;

    MarryTargetData targetData;
};
