#pragma once

#include <string>

#include "cakes/BirthTargetData.h"
#include "cakes/CakeClassifyLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class Event;
class Layer;
class Node;
class Touch;
}  // namespace engine

class PropLayer;
class PropPopLayer;
class SelProp;
struct unLockState;

// The decorating station of the birthday cake. The birthday controller builds it when the batter
// station hands the bowl over, and from then on the station carries the cake through its steps:
//
// - 2: the bowl is dragged onto the tin and the batter poured; once the bowl is back the station
//   moves on by itself and the controller takes the tin to the oven;
// - 3: the baked cake comes back (`toKnifeLayer`) and a knife cuts it into a lower and an upper
//   layer; the end of the cut moves on by itself;
// - 4 and 5: fruit, then cream, on the lower layer; 6 and 7: the same on the upper layer;
// - 8: decorations, candles, a candy jar and a banner from four pop-up trays;
// - the next arrow on step 8 finishes the cake: the result dialog against the order in target
//   mode, a photo button in free mode.
//
// One prop is out at a time (the current prop); trays, arrows and the drag listener leave it
// alone while it flies. Every placement is written into the current record, which is scored
// against the order at the finish. The station lies at the world origin, unscaled; positions
// are design offsets from the window's centre unless said otherwise.
//
// The controller builds it in place (there is no create function): construct, `init`,
// auto-release.
class BirthCakeLayer : public CakeClassifyLayer {
public:
    // The drag kinds of the station, carried by each prop as its tag and keyed in the used map.
    enum PropKind {
        kindBowl = 109,
        kindKnife = 110,
        kindFruit = 111,
        kindCream = 112,
        kindDecorate = 113,
        kindCandle = 114,
        kindCandy = 115,
        kindBanner = 116,
    };
    // The steps of the station.
    enum Step {
        stepPour = 2,
        stepKnife = 3,
        stepFruit = 4,
        stepCream = 5,
        stepUpFruit = 6,
        stepUpCream = 7,
        stepDecorate = 8,
        stepFinished = 9,
    };

    // The names of the cake's lower layer (first the batter in the tin) and of its upper layer.
    static constexpr const char* cakeName = "cakeSp";
    static constexpr const char* upperLayerName = "upCakeSp";
    // The cake kind the result dialog pays for and the slide hint is kept for.
    static constexpr int cakeKind = 1;
    // The scale at which both cakes go to the result dialog.
    static constexpr float finishCakeScale = 0.7f;
    // The z order of the props while they are out, and of the drag listener's node above them.
    static constexpr int propZOrder = 100;
    static constexpr int listenerZOrder = dragListenerZOrder;
    // The tag of the big knife in the knife tray, also handed to its buy dialog.
    static constexpr int bigKnifeTag = 2;
    // The number of items of each tray.
    static constexpr int fruitCount = 4;
    static constexpr int creamCount = 5;
    static constexpr int decorateCount = 4;
    static constexpr int candleCount = 9;
    static constexpr int candyCount = 4;
    static constexpr int bannerCount = 4;

    BirthCakeLayer() = default;
    ~BirthCakeLayer() override;

    using CakeClassifyLayer::init;
    // The station base (step 0, the arrows, the follow listener), no trays, the lower layer in
    // use, and the drag listener. Always true.
    bool init() override;

    // --- The station's steps ---------------------------------------------------------------
    // The next arrow, and the automatic advances of steps 2 and 3; ignored while a prop is out.
    void next_callBack(engine::Node* sender) override;
    // The previous arrow (steps 5, 7 and 8): the step's tray slides out to the right and the
    // step before's back in.
    void pre_callBack(engine::Node* sender) override;
    // Takes the bowl over and builds the tin; nothing when neither has a parent.
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    // A prop has reached its aim: its kind is marked used and placed.
    void selPropToAimPosCallBack(bool arrived) override;
    // A prop is back home: it is removed when it asks to be, its pop-up may close again, and the
    // step moves on or shows the next arrow.
    void selPropToOriginPosCallBack() override;

    // The order, given by the controller at the hand-over; fresh values in free mode.
    virtual BirthTargetData getAimTargetData() const;
    virtual void setAimTargetData(BirthTargetData data);
    // What the player has made so far.
    virtual BirthTargetData getCurTargetData() const;
    virtual void setCurTargetData(BirthTargetData data);

    // --- Frame, pour and knife ---------------------------------------------------------------
    // No trays and the lower layer in use, as `init` leaves them.
    void initData();
    // The station's drag listener (see `CakeClassifyLayer::initDragListener`), snapping to no
    // fixed point.
    void initListener();
    // The tin: dish, shadow, inside, the hidden batter cake, the front and the centre marker.
    void initCup();
    // The bowl has reached the tin: the batter tilts out of it.
    void wan_aimCallBack();
    // The batter pours into the tin and the cake rises in the batter's colour.
    void wan_toCupCallBack(engine::Node* batter);
    // The baked cake is back: the tin goes, the cake gets its plate and upper layer, and the
    // knife tray comes.
    void toKnifeLayer();
    // The knife tray: the free small knife and the big knife, locked until bought.
    void initKnifeLayer();
    // The knife has reached the cake: it cuts through, the upper layer lifts, step 4 begins.
    void xiaodao_aimCallBack();
    // The buy dialog's callback for the big knife: stored, and its badge hidden.
    void unLockBigKnife(int tag);

    // --- Fruit and cream layers --------------------------------------------------------------
    // Step 3 to 4: the knife tray leaves, the lower fruit tray comes.
    void toFruitLayer();
    // Step 4 to 5 (false) and 6 to 7 (true): that layer's fruit tray leaves, its cream tray comes.
    void toCreamLayer(bool up);
    // Step 5 to 6: the upper layer comes down onto the lower one and its fruit tray comes.
    void toNextFruitLayer();
    // A row of four fruit items, for the lower or the upper layer.
    void initFruitLayer(bool up);
    // A paged tray of five creams, for the lower or the upper layer.
    void initCreamLayer(bool up);
    // One page of a cream tray: the page is the scroll window's tag.
    void addCreamItem(int page, engine::Node* scrollWindow);
    // A fruit has reached the cake: its picture grows on the layer in use.
    void shuiguo_aimCallBack();
    // A cream has reached the cake: the prop itself stays there, replacing the layer's cream.
    void naiyou_aimCallBack();
    // The buy dialog's callbacks: stored, and the item's badge hidden in every tray of its kind.
    void unLockFruit(int index);
    void unLockCream(int index);

    // --- Decorations ---------------------------------------------------------------------------
    // Step 7 to 8: the upper cream tray leaves and a new bar of four tray buttons comes.
    void toDecorateLayer();
    // One page of each pop-up tray: the page is the scroll window's tag.
    void addZhuangshiItem(int page, engine::Node* scrollWindow);
    void addLaZhuItem(int page, engine::Node* scrollWindow);
    void addTangguoItem(int page, engine::Node* scrollWindow);
    void addHengfuItem(int page, engine::Node* scrollWindow);
    // The placings: a decoration or a banner replaces the one before, candles add up, a candy
    // jar tilts and pours.
    void zhuangshi_aimCallBack();
    void lazhu_aimCallBack();
    void tangguo_aimCallBack();
    void hengfu_aimCallBack();
    // The end of the candy jar's tilt: five candies fly onto the cake.
    void tangguo_toCupCallBack();
    // The buy dialog's callbacks: stored, and the badge hidden in the open tray.
    void unLockDecorate(int index);
    void unLockCandel(int index);
    void unLockCandy(int index);
    void unLockHengfu(int index);

    // --- Reading the state ---------------------------------------------------------------------
    // The score of the current record against the order, from 0 to 1.
    float getSimilarity() const;
    // True from step 6 on: fruit and cream go on the upper layer.
    bool getIsUpLayer() const { return isUpLayer; }
    // The trays; each null until built (the knife tray again after step 3).
    engine::Layer* getKnifeLayer() const { return knifeLayer; }
    engine::Layer* getFruitLayer() const { return fruitLayer; }
    PropLayer* getCreamLayer() const { return creamLayer; }
    engine::Layer* getUpFruitLayer() const { return upFruitLayer; }
    PropLayer* getUpCreamLayer() const { return upCreamLayer; }
    engine::Layer* getDecorateLayer() const { return decorateLayer; }
    // The pop-up trays while they are open; each null once it starts to leave.
    PropPopLayer* getZhuangshiPopLayer() const { return zhuangshiPopLayer; }
    PropPopLayer* getLazhuPopLayer() const { return lazhuPopLayer; }
    PropPopLayer* getTangguoPopLayer() const { return tangguoPopLayer; }
    PropPopLayer* getHengfuPopLayer() const { return hengfuPopLayer; }

    std::string typeName() const override { return "BirthCakeLayer"; }

private:
    // The four kinds of the step-8 pop-up trays, in the order of their bar buttons.
    enum PopKind { popDecorate, popCandle, popCandy, popBanner, popKindCount };
    // What tells the four pop-up kinds apart.
    struct PopKindInfo;
    static const PopKindInfo& popKindInfo(int kind);

    // --- Touches ---------------------------------------------------------------------------------
    // A candle follows the finger without snapping; every other prop drags as at every station.
    void dragHeldProp(engine::Touch* touch) override;
    // A candle let go over the cake stays where it is; every other prop flies home.
    void releaseHeldProp() override;

    // --- Props -----------------------------------------------------------------------------------
    // A prop of the picture laid over a tray item, of the kind, flying to the design offset and
    // snapping within the radius; added at z 100 with the station's callbacks and made current.
    SelProp* layItemProp(engine::Node* item, const std::string& picture, int kind, const engine::Point& aimFromCentre,
                         int radius);
    // The buy dialog for a locked item, calling the unlock operation back with the index.
    void offerPurchase(const unLockState& state, int index, void (BirthCakeLayer::*unlock)(int));
    // Shows the next arrow, pulsing or not.
    void showNextBtn(bool pulse);
    // What `selPropToOriginPosCallBack` does for the step once a prop is home.
    void afterPropHome();

    // --- Knife -----------------------------------------------------------------------------------
    void takeKnife(engine::Node* knife, bool big);

    // --- Trays -----------------------------------------------------------------------------------
    // Places the tray one window width to the right and slides it in.
    void slideTrayIn(engine::Node* tray);
    // Slides the tray one window width to the left, where it stays or, when asked, is removed.
    void slideTrayOut(engine::Node* tray, bool removeAfter = false);
    // The fruit and cream tray fields of a layer.
    engine::Layer*& fruitTray(bool up) { return up ? upFruitLayer : fruitLayer; }
    PropLayer*& creamTray(bool up) { return up ? upCreamLayer : creamLayer; }
    // The tray item handlers.
    void takeFruit(engine::Node* item);
    void takeCream(engine::Node* item);

    // --- Pop-up trays ----------------------------------------------------------------------------
    PropPopLayer*& popTray(int kind);
    // A bar button: raises a new tray of the kind.
    void openPopTray(int kind);
    // One page of a tray of the kind.
    void addPopItems(int kind, engine::Node* scrollWindow);
    // A tray item: a prop of the kind, or the buy dialog for a locked item.
    void takePopItem(int kind, engine::Node* item);
    // A decoration, banner or candle stays where it arrived.
    void placePopProp(int kind);
    // Stores the unlock and hides the item's badge in the open tray.
    void unlockPopItem(int kind, int index);
    // A loose candy has landed; the fifth one sets the pile and sends the jar home.
    void landCandy(engine::Node* candy);

    // --- Finish ----------------------------------------------------------------------------------
    void finishCake();

    // The picture name of a numbered item: the format with its one "%d" filled in.
    static std::string numbered(const std::string& format, int number);
    // Slides the trays one window width to the right: the step's out, the step before's back in.
    static void slideTraysBack(engine::Node* leaving, engine::Node* returning);

    BirthTargetData aimTargetData;
    BirthTargetData curTargetData;
    engine::Layer* knifeLayer = nullptr;        // a child during step 3
    engine::Layer* fruitLayer = nullptr;        // a child once built
    PropLayer* creamLayer = nullptr;            // a child once built
    engine::Layer* upFruitLayer = nullptr;      // a child once built
    PropLayer* upCreamLayer = nullptr;          // a child once built
    engine::Layer* decorateLayer = nullptr;     // a child once built; the latest bar
    PropPopLayer* zhuangshiPopLayer = nullptr;  // a child while open
    PropPopLayer* lazhuPopLayer = nullptr;      // a child while open
    PropPopLayer* tangguoPopLayer = nullptr;    // a child while open
    PropPopLayer* hengfuPopLayer = nullptr;     // a child while open
    bool isUpLayer = false;
};
