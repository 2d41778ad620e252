#pragma once

#include <string>

#include "cakes/CakeLayer.h"
#include "cakes/PaperTargetData.h"

// The controller of one paper-cup cake: the batter station, the paper-cup station from the bowl
// hand-over on, the oven between the pour and the decorating, and in target mode an order drawn
// at the start and shown on the order card.
class FirstCakeLayer : public CakeLayer {
public:
    // The oven's frames for the paper-cup cake.
    static constexpr const char* halfBakedFrame = "zhibei_zs_1_1_2.png";
    static constexpr const char* bakedFrame = "zhibei_zs_1_1_3.png";

    // A new, auto-released controller in the mode; in target mode it has drawn its order.
    static FirstCakeLayer* create(bool isTargetMode);

    using CakeLayer::init;
    // The base, the kind's sheets and, in target mode, the order. Always true.
    bool init() override;
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    void toOvenLayer() override;
    void toPaperLayer(engine::Node* cup) override;

    // Draws a random order of owned items (and the next to buy) and shows it on a new order card.
    virtual void generateTargetCake();
    // The order; in free mode the fresh record.
    virtual PaperTargetData getTargetData() const;
    virtual void setTargetData(PaperTargetData data);

    std::string typeName() const override { return "FirstCakeLayer"; }

protected:
    FirstCakeLayer() = default;

    CakeClassifyLayer* createStation() override;
    void giveOrderTo(CakeClassifyLayer* station) override;
    void openAfterOvenStep(CakeClassifyLayer* station) override;

private:
    // The order's picture on the card's root: dish, shadow, cup, cake, and on the outer cup the
    // decoration and the toppings the order has.
    void addOrderPicture(engine::Node* root) const;

    PaperTargetData targetData;
};
