#pragma once

#include <string>

#include "foundation/BasicLayer.h"

namespace engine {
class Node;
}  // namespace engine

class DoughLayer;
class SelProp;
class TargetDlg;

// The base of the cake-kind controllers: one cake run from the batter to the last decoration.
//
// It swallows every touch that no child took, shows the kitchen background and builds the batter
// station, which lies at its origin. The batter station, the decorating station and the oven
// hand the cake along through the three virtual hand-over operations, empty here; every
// controller overrides them. A hand-over may remove its caller: the batter station and the oven
// touch nothing of themselves once their call returns.
class CakeLayer : public BasicLayer {
public:
    // The kitchen background every cake run shows behind its stations.
    static constexpr const char* backgroundPicture = "img/cake/changjing_1.jpg";

    ~CakeLayer() override;

    using BasicLayer::init;
    // A plain layer with the modal background, the kitchen picture and a new batter station.
    // Always true.
    bool init() override;

    // The batter station's last act: the bowl node ("dishSp", "shadowSp") and the bowl prop
    // (tag 109, with the batter "niunaiSp" and the bowl's inside "bowlInsideSp").
    virtual void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp);
    // The decorating station leaves its pour step: the cup goes into the oven.
    virtual void toOvenLayer();
    // The oven's last act: the baked cup, at (0, 0).
    virtual void toPaperLayer(engine::Node* cup);
    // Whether the cake is made against a generated order.
    virtual bool getIsTargetMode() const;
    virtual void setIsTargetMode(bool targetMode);

    std::string typeName() const override { return "CakeLayer"; }

protected:
    CakeLayer() = default;

    // Removes the batter station, when it is still held, and forgets it. Called from inside the
    // station's own hand-over, which touches nothing of itself afterwards.
    void removeDoughLayer();

    bool isTargetMode = false;
    DoughLayer* doughLayer = nullptr;  // a child while it exists
    TargetDlg* targetDlg = nullptr;    // a child in target mode, until the station takes it

private:
    // Builds the batter station in place; null when its init fails.
    static DoughLayer* buildDoughLayer();
};
