#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "foundation/BasicLayer.h"
#include "kit/PropFinger.h"

namespace engine {
class Event;
class Layer;
class Node;
class Touch;
}  // namespace engine

class MySprite;
class PropPopLayer;
class SelProp;
class SelSprite;
class ShaderSprite;

// The batter station, the first screen of every cake run.
//
// The player drags ingredients from a shelf onto the mixing bowl: in stage 0 flour, butter, eggs
// and milk; then the shelves swap and in stage 1 sugar, a colour from a pop-up palette and one of
// two whisks, with which the batter is stirred until it takes the colour. A pulsing next arrow
// then hands the bowl and the batter to the parent cake controller (`CakeLayer::toPaperCup`),
// which removes the station during that call.
//
// One prop is out at a time (`curProp`): the shelf icons ignore touches while it is, and neither
// the station's touch listener nor the next arrow disturbs a prop that flies or plays its
// placing. The prop follows, and is let go by, only the finger that took it (its lift or
// cancel); other fingers leave it alone. The station lies at the world origin, unscaled, so its coordinates are world
// coordinates in design points. The cake controller builds it in place (there is no create
// function) and is always its parent.
class DoughLayer : public BasicLayer {
public:
    // The drag kinds of the station, carried by each prop as its tag.
    enum Kind {
        kindFlour = 101,
        kindButter = 102,
        kindEggs = 103,
        kindMilk = 104,
        kindSugar = 105,
        kindColour = 106,
        kindHandWhisk = 107,
        kindElectricWhisk = 108,
        kindBowl = 109,
    };

    DoughLayer() = default;
    ~DoughLayer() override;

    using BasicLayer::init;
    // A plain layer, then `initData`, `initListener` and `initView`. Always true.
    bool init() override;

    // Loads the sheets, resets every field and starts the per-frame stirring clock and sound.
    void initData();
    // The station's drag listener, above everything else of the station.
    void initListener();
    // The arrows, the bowl and the first shelf.
    void initView();
    // The bowl's loose pictures in `bowlNode` and its front picture as the bowl prop.
    void initBowl();
    // The first shelf: flour, butter, eggs and milk.
    void initMaterialLayer();
    // The second shelf: sugar, the palette, the hand whisk and the (maybe locked) electric whisk.
    void initPropsLayer();

    // Every prop's arrival at its aim: starts the kind's placing.
    void selPropToAimPosCallBack(bool arrived);
    // Every prop's return home (and the end of the egg's and the colour bottle's placings).
    void selPropToOriginPosCallBack();
    // The next arrow: swaps the shelves after stage 0, hands over after stage 1. Ignored while a
    // prop is out.
    void next_callBack(engine::Node* arrow);

    // The placings of the current prop, by kind.
    void mianfen_aimCallBack();
    void huangyou_aimCallBack();
    void jidan_aimCallBack();
    void niunai_aimCallBack();
    void tang_aimCallBack();
    void color_aimCallBack();
    // Sets the current prop's picture to the hand whisk standing in the bowl; nothing calls it.
    void shouBang_aimCallBack();
    // Does nothing; nothing calls it.
    void dianBang_aimCallBack();

    // Gives the bowl node and the bowl prop, the batter inside it, to the parent controller.
    void toPaperCup();
    // Every frame: plays the stir sound of the current whisk when a stirring tick asked for it.
    void playZhangDongSound(float dt);
    // The palette's page builder: up to four colour swatches of a page.
    void addColorItem(int page, engine::Node* scrollWindow);
    // Buy-success callbacks: a colour, and the electric whisk (the icon's tag).
    void unLockColor(int index);
    void unLockDiandongBang(int tag);

    // 0: first shelf; 1: second shelf; 2: handed over.
    int getStage() const { return stage; }
    // The done flag of a kind.
    bool isStepDone(int kind) const;
    // The prop out of its shelf now; null when none.
    SelProp* getCurProp() const { return curProp; }
    // Stirring ticks of both whisks together.
    int getStirCount() const { return stirCount; }
    // The strength of the batter's tint, 0 to 1.
    float getTintAlpha() const { return tintAlpha; }
    // The colour of the last colour poured; alpha 0 before any.
    const engine::Colour4F& getMixColor() const { return mixColor; }
    MySprite* getNextBtn() const { return nextBtn; }
    engine::Node* getBowlNode() const { return bowlNode; }
    SelProp* getBowlProp() const { return bowlProp; }
    engine::Layer* getMaterialLayer() const { return materialLayer; }
    engine::Layer* getPropsLayer() const { return propsLayer; }
    // The colour palette while it is open; null once it starts to leave.
    PropPopLayer* getColorPopLayer() const { return colorPopLayer; }

    std::string typeName() const override { return "DoughLayer"; }

private:
    // Where a new prop flies: its bound node, home, scale at home, aim and snap radius.
    struct PropFlight {
        engine::Node* boundNode = nullptr;
        engine::Point origin;
        float originScale = 1;
        engine::Point aimFromCentre;
        int effectRadius = 100;
    };

    // --- Touches ------------------------------------------------------------------------
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    // Whether a touch that begins is claimed while a whisk is the current prop.
    bool whiskClaimsTouch(const engine::Touch* touch) const;
    // A stroke of the moving whisk: it stays in its box at the bowl and tints the batter.
    void stirWithWhisk(const engine::Touch* touch);
    // One stirring tick: the batter's next frame, the colour pool fading, the stir sound.
    void stirTick();
    // The finger lifts from a moving whisk: it goes home once stirred enough, else stands.
    void settleWhisk();

    // --- Props --------------------------------------------------------------------------
    // A new prop of the kind at a position in the station, at z 100 with the station's two
    // callbacks, made the current prop.
    SelProp* layProp(const std::string& picture, int kind, const engine::Point& position);
    // Gives the prop where it flies.
    static void setFlight(SelProp* prop, const PropFlight& flight);
    // The scale at which the prop shows as large as the icon, by height or by width.
    static float heightRatio(const engine::Node* icon, const engine::Node* prop);
    static float widthRatio(const engine::Node* icon, const engine::Node* prop);
    // A shelf icon with its handler, added to the shelf at its z-order and tag.
    SelSprite* addShelfIcon(engine::Layer* shelf, const std::string& picture, const engine::Point& fromCentre, int z,
                            int tag, void (DoughLayer::*handler)(engine::Node*));

    // --- Item handlers --------------------------------------------------------------------
    void takeFlour(engine::Node* icon);
    void takeButter(engine::Node* icon);
    void takeEggs(engine::Node* icon);
    void takeMilk(engine::Node* icon);
    void takeSugar(engine::Node* icon);
    void openPalette(engine::Node* icon);
    void takeHandWhisk(engine::Node* icon);
    void takeElectricWhisk(engine::Node* icon);
    void takeColour(engine::Node* swatch);
    // A shelf prop shown over its icon, which hides while the prop is out.
    SelProp* takeFromShelf(engine::Node* icon, const std::string& picture, int kind, float originScale,
                           const engine::Point& aimFromCentre, int effectRadius);

    // --- Placings -------------------------------------------------------------------------
    // The butter's pour, bound to that butter: a piece falls while it stays the current prop at
    // its aim in this station.
    void pourButter(SelProp* butter);
    // A falling piece of butter, which pours the next one when it has gone.
    void dropButterPiece(SelProp* butter);
    // The flour pile that fades in on the bowl (and out again into existing batter).
    void showFlourPile();
    // Where the egg's content lands and replaces the last egg's.
    void landEgg(engine::Node* content);
    // The plain batter, made by the first milk.
    void makeBatter();
    // Six sugar grains falling into the bowl.
    void sprinkleSugar();
    // The colour drop's steps: into the bowl, then turned into the colour pool.
    void releaseColourDrop(engine::Node* drop);
    void spreadColourPool(engine::Node* drop);

    // --- Stage rules ----------------------------------------------------------------------
    // The first shelf's ticks and, once all four are in, the shelf swap.
    void applyStageZeroRule();
    // The second shelf's ticks and, once complete, the pulsing next arrow (started once).
    void applyStageOneRule();
    // Ticks the shelf icons with tags 0 to 3 whose kinds (first to first + 3) are done.
    void tickDoneIcons(engine::Layer* shelf, int firstKind);
    // Slides the first shelf out to the left and the second in from the right.
    void swapShelves();
    // Moves the batter and the bowl's inside into the bowl prop, keeping where they show.
    void moveBatterIntoBowlProp();

    // The batter picture in the bowl; null before the first milk.
    ShaderSprite* getBatter() const;
    // The station's frame clock: seconds of frame time since the station was built.
    void advanceFrameClock(float dt);

    std::map<int, bool> stepDone;
    std::vector<engine::Colour3> colorList;
    engine::Colour4F mixColor{0.5f, 0.5f, 0.5f, 0};
    engine::Colour4F batterColor{0.5f, 0.5f, 0.5f, 0};
    float tintAlpha = 0;
    int stage = 0;
    // The frame clock's reading at the last touch began or stirring tick. Stirring is timed by
    // the frames the engine steps, so its rate does not follow the device's load.
    double stirStamp = 0;
    double frameClock = 0;
    int stirCount = 0;
    float soundTimer = 10.0f;
    bool needPlaySound = false;
    SelProp* curProp = nullptr;              // a child while out
    PropFinger propFinger;                   // the finger holding curProp
    MySprite* nextBtn = nullptr;             // a child
    MySprite* backBtn = nullptr;             // a child
    engine::Node* bowlNode = nullptr;        // a child until the hand-over
    SelProp* bowlProp = nullptr;             // a child until the hand-over
    engine::Layer* materialLayer = nullptr;  // a child until the hand-over
    engine::Layer* propsLayer = nullptr;     // a child from stage 1 until the hand-over
    PropPopLayer* colorPopLayer = nullptr;   // a child while the palette is open
};
