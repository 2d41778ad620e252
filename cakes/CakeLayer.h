#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "foundation/BasicLayer.h"

namespace engine {
class Node;
}  // namespace engine

class CakeClassifyLayer;
class DoughLayer;
class OvenLayer;
class SelProp;
class TargetDlg;

// The base of the cake-kind controllers: one cake run from the batter to the last decoration.
//
// It swallows every touch that no child took, shows the kitchen background and builds the batter
// station, which lies at its origin. The batter station, the decorating station and the oven
// hand the cake along through the three virtual hand-over operations, empty here; every
// controller overrides them with the shared steps below (`handOverBowl`, `handOverToOven`,
// `handBackFromOven`), which ask the controller for what its kind does differently: its station,
// the order it hands on, and the station's step after the oven. A hand-over may remove its
// caller: the batter station and the oven touch nothing of themselves once their call returns.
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

    // The decorating station from the first bowl hand-over on; null before, and for a kind whose
    // station does not exist.
    CakeClassifyLayer* getStation() const { return classifyLayer; }
    // The oven while the cake bakes, else null.
    OvenLayer* getOvenLayer() const { return ovenLayer; }
    // The batter station until the bowl hand-over, else null.
    DoughLayer* getDoughLayer() const { return doughLayer; }
    // The order card in target mode until the station takes it over, else null.
    TargetDlg* getTargetDlg() const { return targetDlg; }

    // The z order of the decorating station.
    static constexpr int stationZOrder = 21;

    std::string typeName() const override { return "CakeLayer"; }

protected:
    CakeLayer() = default;

    // --- What each kind supplies to the shared hand-overs ------------------------------------
    // Builds the kind's decorating station, auto-released and initialised, not yet added; null
    // when the kind has none (the batter station then stays). Null here.
    virtual CakeClassifyLayer* createStation();
    // Hands the station a copy of the order as its aim. Nothing here.
    virtual void giveOrderTo(CakeClassifyLayer* station);
    // The station's step after the oven: the baked cake becomes its decorating view. Nothing here.
    virtual void openAfterOvenStep(CakeClassifyLayer* station);

    // --- The shared hand-overs ---------------------------------------------------------------
    // The bowl hand-over: the station built once (mode copied, added at z 21), then its
    // `toPaperCup`, the card, the order, step 2, and last the batter station removed. Without a
    // station one line is logged and the batter station stays.
    void handOverBowl(engine::Node* bowlNode, SelProp* bowlProp);
    // The oven hand-over: the station hidden, its cake (and upper tin, when it has one) taken
    // into a new oven baking with the two frames, added at z 0. Nothing without a station or a
    // cake, or while the oven is already baking.
    void handOverToOven(const char* halfBakedFrame, const char* bakedFrame);
    // The hand-back: the baked cake, its dish and shadow shown again, goes back into the station
    // (z 0, where the oven put it) as its cup node; the oven goes; the station shows and opens
    // its step after the oven. Nothing without a station or a cake.
    void handBackFromOven(engine::Node* cup);

    // --- The order card ----------------------------------------------------------------------
    // Builds the order card at z 98 and the root of the order's picture on it: an empty root,
    // scaled, with the empty "centerNode" (z 101) at the centre; the card places the root by it,
    // moved up by `yOffset`. Returns the root for the kind's pictures.
    engine::Node* addOrderCard(const engine::Point& centre, float rootScale, float yOffset);

    // Removes the batter station, when it is still held, and forgets it. Called from inside the
    // station's own hand-over, which touches nothing of itself afterwards.
    void removeDoughLayer();

    bool isTargetMode = false;
    DoughLayer* doughLayer = nullptr;            // a child while it exists
    TargetDlg* targetDlg = nullptr;              // a child in target mode, until the station takes it
    CakeClassifyLayer* classifyLayer = nullptr;  // a child from the first bowl hand-over on
    OvenLayer* ovenLayer = nullptr;              // a child while the cake bakes

private:
    // Builds the batter station in place; null when its init fails.
    static DoughLayer* buildDoughLayer();
};
