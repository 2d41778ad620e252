#pragma once

#include <string>

#include "cakes/CakeClassifyLayer.h"
#include "cakes/PrincessTargetData.h"
#include "cakes/StationTray.h"

namespace engine {
class Node;
}  // namespace engine

class PropLayer;
class SelProp;

// The decorating station of the princess cakes: a dome that carries a princess figure, a cream
// over the dome and a decoration. The princess controller builds it when the batter station hands
// the bowl over, and from then on the station carries the cake:
//
// - 2: the bowl is dragged onto the dome tin and pours its batter once; when the empty bowl is
//   home the tin goes to the oven through the controller by itself;
// - after the oven (`toPrincessLayer`) the tin becomes the baked dome on its base and step 3
//   begins: a princess figure (head) from a tray of four, required;
// - 4: a cream from a tray of six, required; 5: a decoration from a tray of four, optional and
//   still slidable on the cake afterwards; each can be replaced, and the previous arrow goes
//   back a step keeping everything placed;
// - the next arrow on step 5 finishes the cake: the result dialog against the order in target
//   mode, a photo button in free mode.
//
// The trays are tables of the shared tray pattern (`StationTray`); one prop is out at a time, and
// the arrows do nothing while it is. Every prop snaps near the fixed point 160 above the window's
// centre and then flies to its own aim. The station lies at the world origin, unscaled.
class PrincessCakeLayer : public CakeClassifyLayer {
public:
    // The drag kinds of the station, carried by each prop as its tag and keyed in the used map.
    enum PropKind {
        kindBowl = 109,
        kindHead = 110,
        kindCream = 111,
        kindDecorate = 112,
    };
    // The steps of the station.
    enum Step {
        stepPour = 2,
        stepHead = 3,
        stepCream = 4,
        stepDecorate = 5,
        stepFinished = 6,
    };

    // The cake kind the result dialog pays for.
    static constexpr int cakeKind = 3;
    // The number of heads, creams and decorations the trays offer.
    static constexpr int headCount = PrincessTargetData::headTrayCount;
    static constexpr int creamCount = 6;
    static constexpr int decorateCount = 4;
    // The names of the tin's pictures and of what the drops put on the cake.
    static constexpr const char* batterCakeName = "cakeSp";
    static constexpr const char* baseName = "baseSp";
    static constexpr const char* headName = "gongzhuSp";
    static constexpr const char* creamName = "naiyouSp";
    static constexpr const char* decorateName = "zhuangshiSp";
    static constexpr const char* upperTierName = "upCakeSp";
    // The sheet of the trays' pictures, loaded again when the head tray is built.
    static constexpr const char* decorationSheet = "img/cake/princess_dec.plist";

    // A new, auto-released station with both records fresh (colour all zero, nothing chosen);
    // null when its init fails.
    static PrincessCakeLayer* create();

    using CakeClassifyLayer::init;
    // The station base, no cake and no trays, and the drag listener. Always true.
    bool init() override;
    // Clears the cake and the tray fields, as `init` does.
    void initData();
    // Nothing: the station's pictures come with the bowl and the oven.
    void initView();

    // The order, given by the controller at the hand-over; the fresh record in free mode.
    virtual PrincessTargetData getAimTargetData() const;
    virtual void setAimTargetData(PrincessTargetData data);
    // What the player has made so far: the batter colour, the head, the cream, the decoration.
    virtual PrincessTargetData getCurTargetData() const;
    virtual void setCurTargetData(PrincessTargetData data);

    // --- The station's steps ---------------------------------------------------------------
    // The next arrow: step 2 to the oven, 3 to the creams, 4 to the decorations, 5 to the
    // finish; ignored while a prop is out, and after the finish it only settles the arrow.
    void next_callBack(engine::Node* sender) override;
    // The previous arrow: 5 back to the creams, 4 back to the heads; ignored while a prop is out
    // and after the finish.
    void pre_callBack(engine::Node* sender) override;
    // Takes the bowl over and builds the tin; nothing when neither has a parent.
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    // A prop has reached its aim: its kind is marked used and placed.
    void selPropToAimPosCallBack(bool arrived) override;
    // A prop is back home: removed when it asks to be; at the pour step the tin goes to the oven
    // once the bowl has poured, and on the other steps the next arrow shows once the step has
    // what it needs.
    void selPropToOriginPosCallBack() override;

    // --- Set-up and the pour ----------------------------------------------------------------
    // The drag listener, snapping at the fixed point.
    void initListener();
    // The tin: plate, shadow, inside, the hidden batter, front and centre marker, at x -33.
    void initCup();
    // The bowl has reached the tin: the batter tilts out of it.
    void wan_aimCallBack();
    // The batter pours into the tin, whose batter takes its colour, shows, grows and rises.
    void wan_toCupCallBack(engine::Node* batter);

    // --- After the oven ---------------------------------------------------------------------
    // The baked tin becomes the dome on its base, the head tray comes and the bowl goes.
    void toPrincessLayer();
    // A two-tier form of the after-oven rebuild, with the cream tray instead of the head tray;
    // no step of the run calls it.
    void toCreamLayer();

    // --- Decorating -------------------------------------------------------------------------
    // The three paged trays; the cream and decoration trays are built the first time their step
    // is entered.
    void initPrincessLayer();
    void initCreamLayer();
    void initDecorateLayer();
    // One page of each tray; the page is the scroll view's tag.
    void addPrincessItem(int page, engine::Node* scrollView);
    void addCreamItem(int page, engine::Node* scrollView);
    void addDecorateItem(int page, engine::Node* scrollView);
    // The placings: each replaces the earlier one of its kind and keeps the prop on the cake.
    void princess_aimCallBack();
    void naiyou_aimCallBack();
    void zhuangshi_aimCallBack();
    // The buy dialogs' callbacks.
    void unLockHead(int index);
    void unLockCream(int index);
    void unLockDecorate(int index);
    // Step 5: the decoration tray slides in as the creams leave.
    void toDecorateLayer();

    // --- The tray tables --------------------------------------------------------------------
    StationTray headTray();
    StationTray creamTray();
    StationTray decorateTray();

    // --- Reading the state ------------------------------------------------------------------
    // The score of the current record against the order, from 0 to 1.
    float getSimilarity() const;
    // The trays; each null until built.
    PropLayer* getPrincessLayer() const { return princessLayer; }
    PropLayer* getCreamLayer() const { return creamLayer; }
    PropLayer* getDecorateLayer() const { return decorateLayer; }
    // The photo button of the free-mode finish; null before.
    engine::Node* getPhotoBtn() const { return photoBtn; }

    std::string typeName() const override { return "PrincessCakeLayer"; }

protected:
    PrincessCakeLayer() = default;

private:
    // The rebuild steps the two after-oven forms share: the tin's pictures go, the base comes.
    void clearTinForBase();
    // The bowl leaves the station for good.
    void dropBowl();
    // A paged tray of itemCount items built by addItems, added at z 0.
    PropLayer* addTray(int itemCount, void (PrincessCakeLayer::*addItems)(int, engine::Node*));
    // Slides both trays by a window's width, leftwards (-1) or rightwards (1).
    static void slideTrays(PropLayer* leaving, PropLayer* coming, float direction);
    // The finish of step 5.
    void finishCake();

    PrincessTargetData aimTargetData;
    PrincessTargetData curTargetData;
    PropLayer* princessLayer = nullptr;  // a child once built
    PropLayer* creamLayer = nullptr;     // a child once built
    PropLayer* decorateLayer = nullptr;  // a child once built
    engine::Node* photoBtn = nullptr;    // a child once finished in free mode
};
