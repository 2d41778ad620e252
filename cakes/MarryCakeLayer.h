#pragma once

#include <string>
#include <vector>

#include "cakes/CakeClassifyLayer.h"
#include "cakes/MarryTargetData.h"
#include "cakes/StationTray.h"
#include "engine/base/Geometry.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

class PropLayer;
class SelProp;

// The decorating station of the wedding cake. The wedding controller builds it when the batter
// station hands the bowl over, and from then on the station carries the cake:
//
// - 2: the bowl is poured twice, first into the upper tin (the batter stays in the bowl and only
//   a picture of its stream falls), then into the lower tin, which slides in under the upper one
//   after the first pour (now the batter itself falls and the bowl is empty); once the bowl is
//   home from the second pour both tins go to the oven through the controller by themselves;
// - after the oven (`toCreamLayer`) the lower tin comes back and becomes the two-tier cake, its
//   upper tier drawn in the lower tier's colour; step 3 puts one of eight creams on the lower
//   tier, step 4 one of the same creams on the upper tier (each required), step 5 one of three
//   decorations anywhere on the cake (optional, slidable afterwards);
// - the next arrow on step 5 finishes the cake: the result dialog against the order in target
//   mode, a photo button in free mode.
//
// `isUp` means two things: during the pour, that the upper tin is filled, so the next pour goes
// into the lower one; while decorating, that the upper tier is the one the creams go on. The trays
// are tables of the shared tray pattern (`StationTray`); one prop is out at a time, and the arrows
// do nothing while it is. The station lies at the world origin, unscaled.
class MarryCakeLayer : public CakeClassifyLayer {
public:
    // The drag kinds of the station, carried by each prop as its tag and keyed in the used map.
    enum PropKind {
        kindBowl = 109,
        kindCream = 110,
        kindDecorate = 111,
    };
    // The steps of the station.
    enum Step {
        stepPour = 2,
        stepLowerCream = 3,
        stepUpperCream = 4,
        stepDecorate = 5,
        stepFinished = 6,
    };

    // The cake kind the result dialog pays for.
    static constexpr int cakeKind = 2;
    // The number of creams (the same eight on either tier) and of decorations.
    static constexpr int creamCount = 8;
    static constexpr int decorateCount = 3;
    // The upper tin stands this far left of the window's centre line.
    static constexpr float upCupX = -33;
    // The names of what the decorating steps put on the cake, and of the tier hint.
    static constexpr const char* lowerCreamName = "naiyouSp";
    static constexpr const char* upperCreamName = "upNaiyouSp";
    static constexpr const char* decorateName = "zhuangshiSp";
    static constexpr const char* upperTierName = "upCakeSp";
    static constexpr const char* cakeTipName = "cakeTipSp";

    // A new, auto-released station with both records fresh (colour all zero, nothing chosen);
    // null when its init fails.
    static MarryCakeLayer* create();

    ~MarryCakeLayer() override;

    using CakeClassifyLayer::init;
    // The station base, no tins and no trays, the snap points and the drag listener. Always true.
    bool init() override;
    // Forgets the tins and trays and copies the snap points, as `init` does.
    void initData();
    // Nothing: the station's pictures come with the bowl.
    void initView();

    // The order, given by the controller at the hand-over; the fresh record in free mode.
    virtual MarryTargetData getAimTargetData() const;
    virtual void setAimTargetData(MarryTargetData data);
    // What the player has made so far.
    virtual MarryTargetData getCurTargetData() const;
    virtual void setCurTargetData(MarryTargetData data);
    // The upper tin, from the hand-over until the oven takes it.
    engine::Node* getUpCupNode() const override;
    void setUpCupNode(engine::Node* node) override;

    // --- The station's steps ---------------------------------------------------------------
    // The next arrow: step 2 to the oven, 3 to the upper tier, 4 to the decorations, 5 to the
    // finish; ignored while a prop is out.
    void next_callBack(engine::Node* sender) override;
    // The previous arrow: 5 back to the upper tier's creams, 4 back to the lower tier's; ignored
    // while a prop is out.
    void pre_callBack(engine::Node* sender) override;
    // Takes the bowl over and sets the upper tin out; nothing when neither has a parent.
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    // A prop has reached its aim: the bowl pours, a cream or the decoration is placed.
    void selPropToAimPosCallBack(bool arrived) override;
    // A prop is back home: after the second pour the tins go to the oven; a placed cream or
    // decoration shows the next arrow.
    void selPropToOriginPosCallBack() override;
    // The baked lower tin is back as the cup node: it becomes the two-tier cake, the bowl goes
    // and the cream tray comes, at the lower tier.
    void toCreamLayer();

    // --- Tins and the pour -------------------------------------------------------------------
    // The drag listener: a prop snaps near its own aim.
    void initListener();
    // The lower tin, stored as the cup node and added at z 0.
    void initCup();
    // The upper tin, stored and added at z 0, x -33.
    void initUpCup();
    // The bowl has reached the tins: the batter tilts out of it.
    void wan_aimCallBack();
    // The stream falls into the upper tin (first pour) or the lower one (second pour).
    void wan_toCupCallBack(engine::Node* batter);

    // --- Creams, decorations and the finish --------------------------------------------------
    // Points the tier hint at the upper or the lower tier and shows it.
    void showCakeTip(bool upper);
    // The cream tray.
    void initCreamLayer();
    // One page of the cream tray; the page is the scroll view's tag.
    void addCreamItem(int page, engine::Node* scrollView);
    // The decorations come in from the right while the cream tray leaves to the left.
    void toDecorateLayer();
    // The plain layer of the three decorations.
    void initDecorateLayer();
    // The placings of steps 3 to 5.
    void naiyou_aimCallBack();
    void zhuangshi_aimCallBack();
    // The buy dialogs' callbacks.
    void unLockCream(int index);
    void unLockDecorate(int index);

    // --- The tray tables --------------------------------------------------------------------
    // The cream tray of the tier in use.
    StationTray creamTray();
    StationTray decorateTray();

    // --- Reading the state ------------------------------------------------------------------
    // The score of the current record against the order, in quarters from 0 to 1.
    float getSimilarity() const;
    // True while the upper tin is filled (pouring) or the upper tier is in use (decorating).
    bool getIsUp() const { return isUp; }
    // The cream snap points of the two tiers, in design points.
    const std::vector<engine::Point>& getCreamPoints() const { return creamPoints; }
    const std::vector<engine::Point>& getUpCreamPoints() const { return upCreamPoints; }
    // Where a cream of the index snaps on the tier in use: its snap point, moved right by half of
    // what the window is wider than the design.
    engine::Point creamAim(int index) const;
    // The trays; each null until built.
    PropLayer* getCreamLayer() const { return creamLayer; }
    engine::Layer* getDecorateLayer() const { return decorateLayer; }
    // The photo button of the free-mode finish; null before.
    engine::Node* getPhotoBtn() const { return photoBtn; }

    std::string typeName() const override { return "MarryCakeLayer"; }

protected:
    MarryCakeLayer() = default;

private:
    // The table of a tin's pictures on a new node; the lower tin has the centre marker too.
    static engine::Node* buildTin(bool lower);
    // After the first pour: the lower tin slides in from the left while the upper one rises and
    // shrinks.
    void slideLowerTinIn();
    // The cream tray and the decoration layer slide by dx together.
    void slideTrays(float dx);
    // The finish of step 5.
    void finishCake();

    MarryTargetData aimTargetData;
    MarryTargetData curTargetData;
    bool isUp = false;
    PropLayer* creamLayer = nullptr;         // a child once built
    engine::Layer* decorateLayer = nullptr;  // a child once built
    engine::Node* upCupNode = nullptr;       // a child until the oven takes it
    std::vector<engine::Point> creamPoints;
    std::vector<engine::Point> upCreamPoints;
    engine::Node* photoBtn = nullptr;  // a child once finished in free mode
};
