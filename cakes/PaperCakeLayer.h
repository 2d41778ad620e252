#pragma once

#include <string>
#include <vector>

#include "cakes/CakeClassifyLayer.h"
#include "cakes/PaperTargetData.h"
#include "cakes/StationTray.h"

namespace engine {
class Layer;
class Node;
class Sprite;
}  // namespace engine

class PropLayer;
class PropPopLayer;
class SelProp;

// The decorating station of the paper-cup cakes. The paper-cup controller builds it when the
// batter station hands the bowl over, and from then on the station carries the cake:
//
// - 2: a paper cup is chosen from a tray of 22 (the cup on the table swaps with the one dropped
//   on it) and the bowl dragged onto the cup to pour the batter; the next arrow sends the cup to
//   the oven through the controller;
// - after the oven (`toPaperFantoon`) the cup stands in the middle and step 3 begins: one cup
//   decoration from a tray of five, required;
// - 4: sugar sprinkles, a cream, a candy heap and a fruit, each from its own pop-up tray opened
//   from a category bar; all optional, replaceable and, once on the cake, slidable;
// - the next arrow on step 4 finishes the cake: the result dialog against the order in target
//   mode, a photo button in free mode.
//
// The trays are tables of the shared tray pattern (`StationTray`); one prop is out at a time, and
// the arrows do nothing while it is. Every placement is written into the current record, which
// is scored against the order at the finish. The station lies at the world origin, unscaled.
class PaperCakeLayer : public CakeClassifyLayer {
public:
    // The drag kinds of the station, carried by each prop as its tag and keyed in the used map.
    enum PropKind {
        kindBowl = 109,
        kindCup = 110,
        kindDecorate = 111,
        kindCream = 112,
        kindCandy = 113,
        kindSugar = 114,
        kindFruit = 115,
    };
    // The steps of the station.
    enum Step {
        stepPour = 2,
        stepDecorate = 3,
        stepTopping = 4,
        stepFinished = 5,
    };
    // The topping kinds of step 4, in the order of their bar buttons.
    enum Topping { toppingSugar, toppingCream, toppingCandy, toppingFruit, toppingCount };

    // The cake kind the result dialog pays for.
    static constexpr int cakeKind = 0;
    // The number of paper cups, cup decorations and toppings of each kind.
    static constexpr int cupCount = 22;
    static constexpr int decorateCount = 5;
    static constexpr int creamCount = 5;
    static constexpr int candyCount = 4;
    static constexpr int sugarCount = 4;
    static constexpr int fruitCount = 4;
    // The names of the pieces that the toppings leave on the table cup.
    static constexpr const char* decorateName = "zhuangshiSp";
    static constexpr const char* sugarName = "sugarSp";
    static constexpr const char* creamName = "dCakeSp";
    static constexpr const char* candyName = "candySp";
    static constexpr const char* fruitName = "fruitSp";

    // A new, auto-released station with both records fresh (opaque black, nothing chosen); null
    // when its init fails.
    static PaperCakeLayer* create();

    ~PaperCakeLayer() override;

    using CakeClassifyLayer::init;
    // The station base, the record's first cup, no trays, the cup names and the drag listener.
    // Always true.
    bool init() override;
    // Nothing: the station's pictures come with the bowl.
    void initView();

    // The order, given by the controller at the hand-over; the fresh record in free mode.
    virtual PaperTargetData getAimTargetData() const;
    virtual void setAimTargetData(PaperTargetData data);
    // What the player has made so far.
    virtual PaperTargetData getCurTargetData() const;
    virtual void setCurTargetData(PaperTargetData data);

    // --- The station's steps ---------------------------------------------------------------
    // The next arrow: step 2 to the oven, step 3 to the toppings, step 4 to the finish; ignored
    // while a prop is out.
    void next_callBack(engine::Node* sender) override;
    // The previous arrow (step 4): the bar leaves to the right and the decoration tray comes back;
    // ignored while a prop is out.
    void pre_callBack(engine::Node* sender) override;
    // Takes the bowl over and builds the cup and the cup tray; nothing when neither has a parent.
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    // A prop has reached its aim: its kind is placed and marked used.
    void selPropToAimPosCallBack(bool arrived) override;
    // A prop is back home: it is removed when it asks to be, its pop-up tray may close again and
    // the next arrow shows once the step has what it needs.
    void selPropToOriginPosCallBack() override;
    // The baked cup is back: the cup tray and the bowl go, the cup moves to the middle and the
    // decoration tray comes.
    void toPaperFantoon();

    // --- Cups and the pour ---------------------------------------------------------------------
    // The cup node and the cup tray.
    void initPaperCupLayer();
    // The cup node: saucer, shadow, the table cup's inside, the hidden batter, its front and the
    // centre marker.
    void initCup();
    // One page of the cup tray; page 0 also gives the table cup its home in slot 0.
    void addCupItem(int page, engine::Node* scrollView);
    // The buy dialog's callback for a cup.
    void unlockPaperCup(int index);
    // A cup has reached the table: it and the table cup swap looks and homes.
    void cup_aimCallBack();
    // The bowl has reached the cup: the batter tilts out of it.
    void wan_aimCallBack();
    // The batter pours into the cup, which takes its colour.
    void wan_toCupCallBack(engine::Node* batter);

    // --- Decorating -------------------------------------------------------------------------------
    // The decoration tray of step 3.
    void initFantoonLayer();
    void addFantoonItem(int page, engine::Node* scrollView);
    // The category bar of step 4, sliding in while the decoration tray leaves.
    void initPaperDecorateLayer();
    // Raises a new pop-up tray of the topping; nothing while a prop is out.
    void openToppingTray(int topping);
    // One page of each pop-up tray; the page is the scroll view's tag.
    void addCakeItem(int page, engine::Node* scrollView);
    void addCandyItem(int page, engine::Node* scrollView);
    void addSugarItem(int page, engine::Node* scrollView);
    void addFruitItem(int page, engine::Node* scrollView);
    // The placings of step 3 and 4.
    void zhuangshi_aimCallBack();
    void cake_aimCallBack();
    void candy_aimCallBack();
    void candy_toCupCallBack(engine::Node* piece);
    void sugar_aimCallBack();
    void fruit_aimCallBack();
    // The buy dialogs' callbacks.
    void unlockPaperDecorate(int index);
    void unlockPaperCream(int index);
    void unlockPaperCandy(int index);
    void unlockPaperSugar(int index);
    void unlockPaperFruit(int index);

    // --- The tray tables --------------------------------------------------------------------------
    StationTray cupTray();
    StationTray fantoonTray();
    StationTray toppingTray(int topping);

    // --- Reading the state ----------------------------------------------------------------------
    // The score of the current record against the order, from 0 to 1.
    float getSimilarity() const;
    // The 22 cup pictures' names, in tray order.
    const std::vector<std::string>& getCupNames() const { return cupNames; }
    // The front of the cup on the table, which the toppings become children of.
    SelProp* getTableCup() const { return cupOutsideSp; }
    // The trays and the bar; each null until built (the cup tray again after the oven).
    PropLayer* getPaperCupLayer() const { return paperCupLayer; }
    PropLayer* getFantoonLayer() const { return fantoonLayer; }
    engine::Layer* getPaperDecorateLayer() const { return paperDecorateLayer; }
    // The pop-up tray of a topping while it is open; null once it starts to leave.
    PropPopLayer* getToppingTray(int topping) const;
    // The photo button of the free-mode finish; null before.
    engine::Node* getPhotoBtn() const { return photoBtn; }

    std::string typeName() const override { return "PaperCakeLayer"; }

protected:
    PaperCakeLayer() = default;

private:
    // The pop-up tray field of a topping.
    PropPopLayer*& toppingField(int topping);
    // The pop-up tray a prop of that kind came from, when it is still open.
    PropPopLayer* popTrayOfKind(int kind) const;
    // One page of a topping's pop-up tray.
    void addToppingItems(int topping, const char* builderName, engine::Node* scrollView);
    // Stores a purchase and hides the item's badge in the tray when it is still there.
    void unlockIn(const StationTray& tray, int index, PropLayer* holder);
    // The table cup's piece of that name, or a new empty sprite of that name at the offset from
    // the table cup's centre, at the z order, slidable when asked.
    engine::Sprite* tablePiece(const char* name, const engine::Point& offset, int z, bool slidable);
    // Sends the prop home from where it stands: its way home is of length 0 and it is removed.
    static void dismissInPlace(SelProp* prop);
    // The finish of step 4.
    void finishCake();

    PaperTargetData aimTargetData;
    PaperTargetData curTargetData;
    std::vector<std::string> cupNames;
    PropLayer* paperCupLayer = nullptr;           // a child from the hand-over to the oven
    PropLayer* fantoonLayer = nullptr;            // a child once built
    engine::Layer* paperDecorateLayer = nullptr;  // a child once built; the latest bar
    PropPopLayer* creamPopLayer = nullptr;        // a child while open
    PropPopLayer* candyPopLayer = nullptr;        // a child while open
    PropPopLayer* sugarPopLayer = nullptr;        // a child while open
    PropPopLayer* fruitPopLayer = nullptr;        // a child while open
    engine::Node* photoBtn = nullptr;             // a child once finished in free mode
};
