#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "foundation/BasicLayer.h"
#include "kit/PropFinger.h"
#include "kit/PropLayer.h"

namespace engine {
class Event;
class Node;
class Sprite;
class Touch;
class TouchOneByOneListener;
}  // namespace engine

class CameraDlg;
class MySprite;
class PropPopLayer;
class SelProp;
class ShaderSprite;
struct StationTray;
class TargetDlg;
struct unLockState;

// The common base of the decorating stations. A cake-kind controller adds its station once, when
// the batter station hands the bowl over; from then on the station carries the cake: the pour
// into the cup or tin, the trip through the oven (by way of the controller), the decorating steps
// and the finish, with the photo dialog in free mode or the result dialog against an order.
//
// The base holds what every station shares: the step counter, the record of prop kinds placed,
// the handed-over bowl, the current prop, the cup node, the next and previous arrows, the order
// card, the listener that lets placed toppings be slid about, the one-time slide hint and the
// hand-back from the photo dialog. It is never built by itself; its virtual steps are empty here.
//
// The station lies at the world origin and is not scaled, so its own coordinates are world
// positions in design points.
class CakeClassifyLayer : public BasicLayer {
public:
    // The prop kinds the used record covers: 109 is the bowl at every station, and each station
    // numbers its own kinds from 110.
    static constexpr int bowlPropTag = 109;
    static constexpr int lastPropTag = 138;
    // The z order of the arrows, and their distance from the window's sides and bottom.
    static constexpr int arrowZOrder = 100;
    static constexpr float arrowSideInset = 120;
    static constexpr float arrowHeight = 310;
    // The name of the slide hint's hand.
    static constexpr const char* slideTipName = "sTipSp";
    // The shutter sound of the photo button.
    static constexpr const char* shutterSound = "audio/paizhao.wav";
    // Every station pours at step 2.
    static constexpr int pourStep = 2;
    // The z order of a prop while it is out, and of the drag listener's node above it.
    static constexpr int propZOrder = 100;
    static constexpr int dragListenerZOrder = 101;
    // The batter the handed-over bowl carries until it has poured.
    static constexpr const char* batterName = "niunaiSp";
    // The candies a candy jar pours at once.
    static constexpr int candyPiecesPerPour = 5;

    ~CakeClassifyLayer() override;

    using BasicLayer::init;
    // A plain layer with everything cleared, the follow listener and the two arrows. Always true.
    bool init() override;

    // --- The steps every station overrides; empty here ------------------------------------
    // The next arrow's callback, with the arrow.
    virtual void next_callBack(engine::Node* arrow);
    // The previous arrow's callback, with the arrow.
    virtual void pre_callBack(engine::Node* arrow);
    // Takes over the bowl at the hand-over (see `takeOverBowl`).
    virtual void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp);
    // Bound as every prop's to-aim callback.
    virtual void selPropToAimPosCallBack(bool arrived);
    // Bound as every prop's to-origin callback.
    virtual void selPropToOriginPosCallBack();

    // Moves the order card from the controller into the station, keeping its local z order; a
    // null card, or one without a parent, is ignored.
    virtual void setTargetDlg(TargetDlg* card);
    // True when the cake is made against an order.
    virtual bool getIsTargetMode() const;
    virtual void setIsTargetMode(bool targetMode);
    // The cake being made, not held: none while the oven or a dialog holds it.
    virtual engine::Node* getCupNode() const;
    virtual void setCupNode(engine::Node* node);
    // The current step: 0 at init, 2 (the pour) from the hand-over on.
    virtual int getCurStep() const;
    virtual void setCurStep(int step);
    // The upper tin of a two-tier cake, which rides the oven on its own plate; a station with
    // one tin has none, and ignores the setter.
    virtual engine::Node* getUpCupNode() const;
    virtual void setUpCupNode(engine::Node* node);

    // --- Set-up --------------------------------------------------------------------------
    // Clears the fields as `init` does, without the base initialisation and the views.
    void initData();
    // The two arrows, hidden.
    void initView();
    // The follow listener that placed toppings get a clone of.
    void initFollowLis();

    // --- What the stations share ---------------------------------------------------------
    // The shared part of the hand-over: when the bowl node or the bowl prop has a parent, both
    // are kept and moved into the station, and the bowl prop's arrival callbacks are bound to
    // the station's. False, with nothing done, when neither has a parent.
    bool takeOverBowl(engine::Node* bowlNode, SelProp* bowlProp);
    // Binds a prop's two arrival callbacks to the station's virtual ones.
    void bindPropCallBacks(SelProp* prop);
    // Lets a topping left on the cake be slid about: a clone of the follow listener, with
    // scene-graph priority, on the topping.
    void addFollowListener(engine::Node* topping);
    // Shows the slide hint once per cake kind for the life of the installation.
    void showSlideTip();
    // Makes the next arrow pulse forever; nothing without one.
    void nextBtnTipAct();
    // Stops the next arrow's pulse and sets its scale back to 1.
    void stopNextBtnTipAct();

    // The start every next arrow shares: nothing while a prop is out, since it would land after
    // the step has moved on; once the cake is finished only the arrow's pulse stops. Otherwise
    // the step moves on by one and the step left is returned.
    std::optional<int> moveToNextStep();
    // The end of the pour step: the controller takes the cake to the oven; the next arrow hides.
    void sendCakeToOven();
    // The bowl's return at the pour step: the prop is done with (see `finishPropHome`) without
    // showing the arrow, and a bowl that has poured sends the cake to the oven by itself; one let
    // go full waits to be taken again.
    void bowlHome();

    // The finish every station shares: the cake is finished. Against an order both cakes, at
    // resultScale when one is given, go to the result dialog with the similarity, and null is
    // returned. In free mode the photo button comes (returned) and the arrows and the trays
    // (none for null) go.
    MySprite* finishStation(std::optional<float> resultScale, float similarity, int cakeKind, engine::Node* trays);

    // The free-mode finish: a photo button at the bottom of the screen, without the default
    // click, that opens the photo dialog; added to the station and returned.
    MySprite* addPhotoBtn();
    // Opens the photo dialog with the cup node over the running scene, unless one is open
    // already: the dialog takes the cake, gives it back through `cameraClose_callBack` and the
    // shutter sounds. Nothing without a running scene.
    void openCameraDlg();
    // True from `openCameraDlg` until the dialog gives the cake back.
    bool isCameraDlgOpen() const { return cameraDlgOpen; }
    // The target-mode finish: the result dialog with the cup node and the order's cake over the
    // running scene; the station lets go of the cup node. Nothing without a running scene.
    void showFinishDlg(engine::Node* targetCake, float similarity, int cakeKind);

    // --- Trays and props -------------------------------------------------------------------
    // The drag listener: a one-touch listener that swallows nothing, on an empty node at z 101,
    // so that it sees every touch before the trays and props below it. A prop snaps when it comes
    // within its radius of its aim (snapToAim) or of the fixed point 160 above the window's
    // centre. At the pour step a touch on the full bowl picks it up. The current prop follows,
    // and is let go by, only the finger that took it (an end or a cancel of that finger); other
    // fingers leave it alone. A prop taken without a finger down goes to the next finger that
    // touches while it is still.
    void initDragListener(bool snapToAim);
    // At the pour step, a touch inside the bowl prop while it still carries its batter makes the
    // bowl the current prop and hides its shadow; true when it did.
    bool takeBowl(const engine::Touch* touch);
    // Makes a new prop the current one, held by the finger the drag listener is hearing if that
    // finger is still down (the touch that began on the tray item), else by none yet.
    void takeProp(SelProp* prop);
    // True when the touch is the finger that holds the current prop.
    bool holdsCurrentProp(const engine::Touch* touch) const;
    // The item callback of a tray: nothing while a prop is out or when the item's pop-up tray is
    // leaving; the buy dialog for a locked item; otherwise the item's prop, laid over it at z 100
    // with the station's arrival callbacks, becomes the current prop (the same touch drags it)
    // and a pop-up tray is kept open until the prop is home.
    void touchTrayItem(const StationTray& tray, engine::Node* item, PropPopLayer* popUp = nullptr);
    // The buy dialog for a locked item over the running scene, calling unlock with the index
    // after a purchase; the station is kept alive until the dialog has called back.
    void offerPurchase(const unLockState& state, int index, std::function<void(int)> unlock);
    // The shared end of the back-home callback: the current prop stops, is removed when it asks
    // to be, and its pop-up tray may close again; then, unless the step still needs requiredTag
    // (-1 for none) to be used, the next arrow shows (pulsing when asked). The current prop is
    // cleared in every case.
    void finishPropHome(PropPopLayer* popUp, int requiredTag, bool pulse);
    // The "keep on the cake" ending of a placing: the prop moves into the cake node at the z order
    // where it shows on the screen, is kept when it comes home, gets the follow listener when
    // slidable, and is sent home by a flight of length 0, which ends its drag as every return
    // does (the back-home callback runs at the next frame).
    void leaveOnCake(SelProp* prop, engine::Node* cake, int z, bool slidable);
    // The same for a topping the cake holds one of: the earlier one of that name goes, and the
    // prop takes the name.
    void replaceOnCake(SelProp* prop, engine::Node* cake, const char* name, int z, bool slidable);
    // Adds a new paged tray of itemCount items, built page by page by addItems as they come into
    // view, to the station at z. Returns the tray.
    PropLayer* addPropTray(int itemCount, PropLayer::AddItemFunc addItems, int z = 0);
    // Raises a new pop-up tray of itemCount items built page by page by addItems, stored in
    // field until it starts to leave (then the field is cleared at once). Nothing while a prop
    // is out, since the open tray is pinned by it. Returns the new tray, or null.
    PropPopLayer* openPopTray(PropPopLayer*& field, int itemCount, PropLayer::AddItemFunc addItems);

    // --- The pour and the candy jar, alike at every station -------------------------------
    // The pour's first half: the bowl's batter tilts out of the bowl while the bowl turns, then
    // poured runs with the batter. Nothing when the bowl carries no batter.
    void tiltBowl(std::function<void(engine::Node* batter)> poured);
    // The pour's second half: the batter becomes the stream that falls into the cup node, after
    // which the bowl flies home and the stream removes itself. Returns the batter's colour at
    // full strength; none when the batter is not tinted. Nothing without a cup node.
    std::optional<engine::Colour4F> streamBatter(engine::Node* batter);
    // A stream, the batter itself or a picture of it, falls into a cup at z 20; once it has
    // fallen the bowl (the current prop) flies home, then fallen runs and the stream removes
    // itself. Nothing without a stream or a cup.
    void dropStream(engine::Sprite* stream, engine::Node* cup, std::function<void()> fallen = {});
    // The colour a tinted batter gives the cake, at full strength; none for an untinted one.
    static std::optional<engine::Colour4F> batterColour(const engine::Node* batter);
    // The cup's batter picture ("cakeSp") takes the poured colour, when there is one; 0.7 s on it
    // shows and grows to full size in 0.5 s, and, when riseTo is given, rises to that design
    // offset meanwhile. Returns the picture; null when the cup has no tinted one.
    static ShaderSprite* fillCup(engine::Node* cup, const std::optional<engine::Colour4F>& colour,
                                 std::optional<engine::Point> riseTo = std::nullopt);
    // Gives a candy jar prop what its pour needs: a data node as its user object, named with the
    // frame pattern of the jar's loose candies and tagged with their picture count.
    static void packCandyPieces(SelProp* jar, int jarIndex);
    // The candy pour: five loose candies of the jar, each a random picture, arc up from the
    // start (spread 40 up and down) and drop onto the cake around the centre, at z 101 of the
    // station; landed runs with each candy as it lands (tagged 0 to 4, all at once), before it
    // removes itself. Each candy is named with the frame of the jar's pile.
    void pourCandies(SelProp* jar, const engine::Point& start, const engine::Point& centre,
                     std::function<void(engine::Node* candy)> landed);

    // The photo dialog's hand-back: the cake becomes the cup node again, centred across the
    // screen by its centre marker, and a full-screen advert is asked for. A null cake is ignored.
    void cameraClose_callBack(engine::Node* cake);

    // --- Reading the state ---------------------------------------------------------------
    // Whether a prop kind has been placed; false for kinds outside the record.
    bool isPropUsed(int tag) const;
    // Marks a prop kind as placed (or not); kinds outside the record are ignored.
    void setPropUsed(int tag, bool used);
    // True once the cake is finished; never cleared.
    bool getIsFinished() const { return finished; }
    // The next and the previous arrow.
    MySprite* getNextBtn() const { return nextBtn; }
    MySprite* getPreBtn() const { return preBtn; }
    // The order card taken over; none in free mode.
    TargetDlg* getTargetDlg() const { return targetDlg; }
    // The prop being dragged or placed; none when idle.
    SelProp* getCurrentProp() const { return currentProp; }
    // The handed-over bowl: its loose pictures and the bowl prop.
    engine::Node* getBowlNode() const { return bowlNode; }
    SelProp* getBowlProp() const { return bowlProp; }
    // The template the toppings' listeners are cloned from.
    engine::TouchOneByOneListener* getFollowListener() const { return followListener; }

    std::string typeName() const override { return "CakeClassifyLayer"; }

protected:
    CakeClassifyLayer() = default;

    // What the holding finger's moves do to the current prop: drags it (see `initDragListener`).
    virtual void dragHeldProp(engine::Touch* touch);
    // What the holding finger's lift does to the current prop: sends it home unless it flies.
    virtual void releaseHeldProp();

    bool isTargetMode = false;
    engine::Node* cupNode = nullptr;  // not held
    int curStep = 0;
    std::map<int, bool> usedMap;
    engine::Node* bowlNode = nullptr;  // a child once handed over
    SelProp* bowlProp = nullptr;       // a child once handed over
    SelProp* currentProp = nullptr;    // a child while out
    MySprite* nextBtn = nullptr;       // a child
    MySprite* preBtn = nullptr;        // a child
    engine::Sprite* cupInsideSp = nullptr;
    SelProp* cupOutsideSp = nullptr;
    TargetDlg* targetDlg = nullptr;                           // a child in target mode
    engine::TouchOneByOneListener* followListener = nullptr;  // retained; a template, never registered
    bool finished = false;

private:
    // What the follow listener's callbacks know of their station. Clones of the listener sit on
    // toppings that travel with the cake into the dialogs and may outlive the station, so they
    // reach it only through this, which the station's destructor clears.
    struct FollowState {
        CakeClassifyLayer* station = nullptr;
    };

    // Whether a touch starts a slide of the topping the listener sits on.
    static bool followTouchBegan(const FollowState& state, engine::Touch* touch, engine::Event* event);
    // Moves the topping with the touch and hides the slide hint.
    static void followTouchMoved(const FollowState& state, engine::Touch* touch, engine::Event* event);
    // The drag listener's handlers; an end and a cancel are alike.
    bool dragTouchBegan(engine::Touch* touch);
    void dragTouchMoved(engine::Touch* touch);
    void dragTouchEnded(engine::Touch* touch);
    // An arrow of the station's picture at x, hidden, calling back with itself.
    MySprite* addArrow(float x, bool flipped, void (CakeClassifyLayer::*callBack)(engine::Node*));

    std::shared_ptr<FollowState> followState;
    bool cameraDlgOpen = false;
    bool snapsToAim = false;
    // The finger holding the current prop; it holds nothing once another prop is current.
    PropFinger propFinger;
};
