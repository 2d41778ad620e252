/*
 * Runs the batter station: the player drags ingredients and tools from a shelf to the bowl, then
 * stirs. A shelf handler lays a prop and makes it curProp, touches drag it, and its arrival starts
 * that kind's placing, which ends by sending the prop back. The return handler clears curProp and
 * applies the stage's rule: four ingredients swap the first shelf for the second, and sugar,
 * colour and either whisk show the arrow that hands the bowl over. curProp blocks taking another
 * prop and changing stage, so each placing must end in the return handler.
 */
#include "kit/DoughLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "cakes/CakeLayer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/FrameAnimation.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/Audio.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "guilib/Classes/gui/brxAnimationFunctions.h"
#include "kit/BuyTipDlg.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"
#include "kit/SelSprite.h"
#include "kit/UnLockSprite.h"

namespace {

constexpr int firstStepKey = 101;
constexpr int lastStepKey = 130;
constexpr int propZOrder = 100;
constexpr int arrowZOrder = 100;
constexpr int listenerZOrder = 101;
constexpr int grainZOrder = 101;
constexpr float shelfSlideSeconds = 0.5f;
constexpr int nextPulseTag = 7;
constexpr int whiskAnimationTag = 1;
// Longer than both whisks' sound pauses (1.2 and 3 seconds), so the first stir after a lift is
// heard at once instead of waiting out the pause.
constexpr float soundTimerAfterTouchEnd = 10.0f;
// Five moves take the tint from 0 to its full 1.
constexpr float tintStepPerMove = 0.2f;
// The comparison is strict, so the fourth tick is the one that completes the whisking.
constexpr int ticksBeforeWhiskDone = 3;
constexpr int colourCount = 8;
constexpr int swatchesPerPage = 4;
const char* const shelfPlate = "#zhibei_1_5.png";
const char* const batterName = "niunaiSp";
const char* const poolName = "waterSp";

// What sets the two whisks apart while they stir.
struct WhiskConstants {
    // Limits of the whisk's movement, measured from its aim point and not from the screen.
    float lowX, highX, lowY, highY;
    float tickSeconds;
    bool shakesBatter;
    float soundSeconds;
    const char* sound;
    const char* homeFrame;
};

const WhiskConstants handWhisk{-45, 93, 14, 40, 0.2f, false, 1.2f, "audio/jiaobang_shoudong.mp3", "zhibei_1_9_1.png"};
const WhiskConstants electricWhisk{-60, 83, 2, 40, 0.1f, true, 3.0f, "audio/jiaobang_diandong.wav", "zhibei_1_7_1.png"};

bool isWhisk(int kind) { return kind == DoughLayer::kindHandWhisk || kind == DoughLayer::kindElectricWhisk; }

// Every kind other than the hand whisk gets the electric whisk's constants, so callers that need
// to tell a whisk from other props must ask isWhisk first.
const WhiskConstants& whiskConstants(int kind) { return kind == DoughLayer::kindHandWhisk ? handWhisk : electricWhisk; }

// A picture name with a number filled in, such as "#zhibei_1_8_%d.png".
std::string numbered(const char* format, int number) {
    // The result is cut to 63 characters, so longer picture names would not be found.
    char name[64];
    std::snprintf(name, sizeof name, format, number);
    return name;
}

void playEffect(const char* path) { Audio::getInstance()->playEffect(path); }

engine::Point worldPositionOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    // Without a parent the node's own position is taken as the world position.
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Moves a node into another parent at a z-order, keeping where it shows and its actions.
void reparentKeepingWorldPosition(engine::Node* node, engine::Node* newParent, int z) {
    engine::KeepAlive keep(node);
    // Read while the node still has its old parent; after the removal the conversion would have
    // nothing to refer to. The position is kept but rotation and scale are not adjusted, so
    // callers that need those set them themselves.
    const engine::Point world = worldPositionOf(node);
    node->removeFromParentAndCleanup(false);
    node->setPosition(newParent->convertToNodeSpace(world));
    newParent->addChild(node, z);
}

engine::Sprite* addSprite(engine::Node* parent, const std::string& name, const engine::Point& position, int z = 0) {
    engine::Sprite* sprite = createSp(name);
    sprite->setPosition(position);
    parent->addChild(sprite, z);
    return sprite;
}

// A plate under a shelf icon.
void addIconPlate(engine::Node* icon, const engine::Point& fromIconCentre) {
    addSprite(icon, shelfPlate, vec2Creater(fromIconCentre.x, fromIconCentre.y, icon), -1);
}

float windowWidth() { return engine::Director::getInstance()->getWinSize().width; }

}  // namespace

DoughLayer::~DoughLayer() = default;

// The data step clears the node pointers and the view step fills them, so swapping the two would
// lose the nodes just built.
bool DoughLayer::init() {
    BasicLayer::init(false);
    initData();
    initListener();
    initView();
    return true;
}

void DoughLayer::initData() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("img/cake/papercake.plist");
    frames->addSpriteFramesWithFile("img/cake/bowl.plist");
    stepDone.clear();
    for (int key = firstStepKey; key <= lastStepKey; ++key) stepDone[key] = false;
    colorList = GameData::getInstance()->colors;
    // Alpha 0 means no tint yet: the batter keeps its own look until the stirring raises the
    // alpha.
    mixColor = {0.5f, 0.5f, 0.5f, 0};
    batterColor = {0.5f, 0.5f, 0.5f, 0};
    tintAlpha = 0;
    stage = 0;
    stirStamp = 0;
    frameClock = 0;
    stirCount = 0;
    soundTimer = soundTimerAfterTouchEnd;
    needPlaySound = false;
    curProp = nullptr;
    nextBtn = nullptr;
    backBtn = nullptr;
    bowlNode = nullptr;
    bowlProp = nullptr;
    materialLayer = nullptr;
    propsLayer = nullptr;
    colorPopLayer = nullptr;
    // One scheduled function drives both the clock and the sound, so the clock is already up to
    // date when the sound is considered.
    schedule(
        [this](float dt) {
            advanceFrameClock(dt);
            playZhangDongSound(dt);
        },
        "playZhangDongSound");
}

// Sums the frame times since initData. The stirring measures its ticks against this clock, so its
// pace follows the scheduler and not the number of touch events.
void DoughLayer::advanceFrameClock(float dt) { frameClock += dt; }

bool DoughLayer::isStepDone(int kind) const {
    // Looked up with find, so asking about an unknown kind gives false without adding an entry.
    auto found = stepDone.find(kind);
    return found != stepDone.end() && found->second;
}

ShaderSprite* DoughLayer::getBatter() const {
    // Null until milk has been poured, and null again once the batter has moved into the bowl
    // prop. Its presence tells the placings whether flour and egg should sink into batter or stay
    // visible.
    return bowlNode ? bowlNode->getChildByName<ShaderSprite>(batterName) : nullptr;
}

// --- Layout ---------------------------------------------------------------------------------

void DoughLayer::initView() {
    // The arrow is built hidden and is shown by the second stage's rule. The first stage passes
    // through next_callBack without the player seeing it.
    nextBtn = MySprite::create("#zhibei_next.png", [this](engine::Node* arrow) { next_callBack(arrow); });
    nextBtn->setPosition(windowWidth() - 120, 310);
    nextBtn->setFlippedX(true);
    nextBtn->setVisible(false);
    addChild(nextBtn, arrowZOrder);
    // A back arrow that nothing ever shows.
    backBtn = MySprite::create("#zhibei_next.png", [](engine::Node*) {});
    backBtn->setPosition(120, 310);
    backBtn->setVisible(false);
    addChild(backBtn, arrowZOrder);
    // Both go to z 0, so the order matters: the shelf is added later and is drawn over the bowl.
    initBowl();
    initMaterialLayer();
}

void DoughLayer::initBowl() {
    bowlNode = engine::Node::create();
    addChild(bowlNode, 0);
    addSprite(bowlNode, "#changjing_2.png", vec2Creater(0, -125))->setName("dishSp");
    engine::Sprite* shadow = addSprite(bowlNode, "#changjing_3_3.png", vec2Creater(-4, -231));
    // The names are how later steps find these pictures again; the hand-over looks up the dish and
    // the bowl's inside by them.
    shadow->setName("shadowSp");
    addSprite(bowlNode, "#changjing_3_2.png", vec2Creater(0, 11))->setName("bowlInsideSp");

    // The bowl stands still here; the next station pours from it.
    bowlProp = SelProp::create("#changjing_3_1.png");
    bowlProp->setPosition(vec2Creater(0, 11));
    // z 20 on this layer lies above the whole of bowlNode at z 0. Pictures inside bowlNode, even
    // those at z 20 or 21 there, therefore stay behind the bowl's front.
    addChild(bowlProp, 20);
    bowlProp->setAimWorldPos(vec2Creater(-61, 211));
    bowlProp->setEffectRadius(200);
    bowlProp->setBindedNode(shadow);
    bowlProp->setTag(kindBowl);
    bowlProp->setNeedRemoveSelf(false);
}

// The tag is the icon's index on its shelf. tickDoneIcons adds it to the shelf's first kind, so an
// icon with tag 2 on the first shelf belongs to kind kindFlour + 2. The handler is called on this
// station with the tapped icon.
SelSprite* DoughLayer::addShelfIcon(engine::Layer* shelf, const std::string& picture, const engine::Point& fromCentre,
                                    int z, int tag, void (DoughLayer::*handler)(engine::Node*)) {
    SelSprite* icon = SelSprite::create(picture, [this, handler](engine::Node* node) { (this->*handler)(node); });
    icon->setPosition(vec2Creater(fromCentre.x, fromCentre.y));
    shelf->addChild(icon, z, tag);
    return icon;
}

void DoughLayer::initMaterialLayer() {
    materialLayer = engine::Layer::create();
    addChild(materialLayer, 0);

    // Tags 0 to 3 for flour, butter, eggs and milk have to follow the order of the kinds from
    // kindFlour on. The z order falls from 3 to 0, so icons further left lie over their right
    // neighbours.
    SelSprite* flour = addShelfIcon(materialLayer, "#zhibei_1_1.png", {-206, -489}, 3, 0, &DoughLayer::takeFlour);
    addSprite(flour, "#zhibei_1_1_1.png", vec2Creater(18, 72, flour))->setName("shovelSp");

    SelSprite* butter = addShelfIcon(materialLayer, "#zhibei_1_3.png", {-54, -492}, 2, 1, &DoughLayer::takeButter);
    butter->setName("oilSp");
    addIconPlate(butter, {6, -36});

    addShelfIcon(materialLayer, "#zhibei_1_4.png", {79, -505}, 1, 2, &DoughLayer::takeEggs);

    SelSprite* milk = addShelfIcon(materialLayer, "#zhibei_1_2.png", {221, -496}, 0, 3, &DoughLayer::takeMilk);
    addIconPlate(milk, {10, -50});
}

// Called at the shelf swap, so propsLayer stays null during the first stage. The tags again follow
// the kinds, this time from kindSugar on.
void DoughLayer::initPropsLayer() {
    propsLayer = engine::Layer::create();
    addChild(propsLayer, 0);

    SelSprite* sugar = addShelfIcon(propsLayer, "#zhibei_1_6.png", {-240, -499}, 3, 0, &DoughLayer::takeSugar);
    addIconPlate(sugar, {10, -65});
    SelSprite* palette = addShelfIcon(propsLayer, "#zhibei_1_8.png", {-90, -492}, 2, 1, &DoughLayer::openPalette);
    addIconPlate(palette, {10, -70});
    SelSprite* hand = addShelfIcon(propsLayer, "#zhibei_1_9.png", {60, -505}, 1, 2, &DoughLayer::takeHandWhisk);
    addIconPlate(hand, {5, -60});
    SelSprite* electric =
        addShelfIcon(propsLayer, "#zhibei_1_7.png", {221, -496}, 0, 3, &DoughLayer::takeElectricWhisk);
    addIconPlate(electric, {6, -66});

    const unLockState whiskState = GameData::getInstance()->getDianDongBang();
    // The lock lies on the icon itself; takeElectricWhisk asks for it there and opens the buy
    // dialog in its place.
    if (!whiskState.isUnLock) UnLockSprite::lockItem(electric, whiskState, {80, 30}, {}, false, "zhibei_1_10_1.png");
}

// --- Touches --------------------------------------------------------------------------------

void DoughLayer::initListener() {
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    // Touches are passed on, so the icons, arrows and palette below still react to the same
    // finger.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // A cancel of the holding finger lets go of the prop as its lift would.
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // Above the props, arrows, palette and shelves, so it sees every touch first and passes it on.
    engine::Node* listenerNode = engine::Node::create();
    addChild(listenerNode, listenerZOrder);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                                  listenerNode);
}

bool DoughLayer::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Restarts the tick measure, so time spent between two touches does not count as stirring.
    stirStamp = frameClock;
    const bool claimed =
        curProp && isWhisk(curProp->getTag()) ? whiskClaimsTouch(touch) : SelProp::canClaimTouch(curProp);
    // Returning false gives the finger up: its later moves and its lift are not delivered to this
    // listener.
    if (!claimed) return false;
    // A still prop nobody holds (its finger lifted while it flew) goes to the new finger.
    propFinger.began(touch->getId());
    if (curProp) propFinger.offer(curProp, touch->getId());
    return true;
}

bool DoughLayer::whiskClaimsTouch(const engine::Touch* touch) const {
    // Only the first finger stirs, and a whisk left standing in the bowl is taken up again only
    // by touching it.
    if (touch->getId() > 0) return false;
    // A touch on the whisk takes it wherever it is. Elsewhere it is claimed while getIsMoving is
    // false, so the player need not hit a whisk exactly while bringing it to the bowl.
    if (curProp->getBoundingBox().containsPoint(touch->getLocation())) return true;
    return !curProp->getIsMoving();
}

void DoughLayer::onTouchMoved(engine::Touch* touch, engine::Event*) {
    propFinger.moved(touch->getId());
    // Only the finger that took the prop moves it.
    if (!propFinger.holds(curProp, touch->getId())) return;
    // Three cases follow: a prop that is not moving by itself is dragged, a whisk at the bowl
    // stirs, and any other prop in motion is left to its own actions.
    if (!curProp->getIsMoving()) {
        curProp->dragByTouch(touch, false);
        return;
    }
    if (isWhisk(curProp->getTag())) stirWithWhisk(touch);
}

void DoughLayer::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Only the lift of the finger that took the prop lets go of it.
    if (!propFinger.ended(curProp, touch->getId())) return;
    // Withdraws a sound request that has not been served, so no stirring sound starts after the
    // lift.
    needPlaySound = false;
    soundTimer = soundTimerAfterTouchEnd;
    Audio::getInstance()->stopAllEffects();
    // The butter goes home as soon as the finger lifts, even while it pours at the bowl.
    if (curProp->getTag() == kindButter || !curProp->getIsMoving()) {
        // A prop let go short of the bowl flies back to where it came from; the return handler
        // then frees curProp.
        curProp->toOriginPos();
        return;
    }
    if (isWhisk(curProp->getTag())) settleWhisk();
}

void DoughLayer::stirWithWhisk(const engine::Touch* touch) {
    SelProp* whisk = curProp;
    const WhiskConstants& whiskKind = whiskConstants(whisk->getTag());
    const engine::Point aim = whisk->getAimWorldPos();
    engine::Point to = whisk->getPosition() + touch->getDelta();
    // Keeps the whisk inside the bowl. For the hand whisk with its aim at (320, 500), x stays
    // within 275 to 413 and y within 514 to 540, so a move to (430, 520) ends at (413, 520).
    to.x = std::min(std::max(to.x, aim.x + whiskKind.lowX), aim.x + whiskKind.highX);
    to.y = std::min(std::max(to.y, aim.y + whiskKind.lowY), aim.y + whiskKind.highY);
    whisk->setPosition(to);

    ShaderSprite* batter = getBatter();
    if (whiskKind.shakesBatter) {
        const float dx = engine::randomFloat(-5, 5);
        const float dy = engine::randomFloat(-5, 5);
        // The shake is added to the batter's origin and not to its current place, so repeated
        // moves do not let it drift out of the bowl. settleWhisk puts it back there at the end.
        if (batter) batter->setPosition(batter->getOriginPos() + engine::Point(dx, dy));
        // Looked up by tag so that further moves do not stack a second spin on the first.
        if (!whisk->getActionByTag(whiskAnimationTag)) {
            // Endless: the whisk turns until its actions are stopped.
            auto* spin =
                engine::RepeatForever::create(brx_CreateAni({"zhibei_1_7_2.png", "zhibei_1_7_3.png"}, 0.5f, false));
            spin->setTag(whiskAnimationTag);
            whisk->runAction(spin);
        }
    }
    // The tint grows with move events, 0.2, 0.4 and so on up to 1, and keeps its value between
    // strokes. The colour itself comes from the last colour poured, or is the neutral grey set in
    // initData.
    tintAlpha = std::min(1.0f, tintAlpha + tintStepPerMove);
    if (batter) batter->setBlendColor4F({mixColor.r, mixColor.g, mixColor.b, tintAlpha});
    // Measured from the last tick or touch start; with the hand whisk a tick needs more than 0.2
    // seconds, with the electric one more than 0.1.
    if (frameClock - stirStamp > whiskKind.tickSeconds) stirTick();
}

void DoughLayer::stirTick() {
    stirStamp = frameClock;
    ++stirCount;
    // The counts 1, 2, 3, 4 give k = 1, 2, 3, 0 and so the batter pictures 4, 5, 6, 3, which then
    // repeat.
    const int k = stirCount % 4;
    if (ShaderSprite* batter = getBatter()) batter->setSpriteFrame(numbered("zhibei_1_9_%d.png", k + 3));
    if (engine::Node* pool = bowlNode->getChildByName(poolName)) {
        // k = 0 gives 191, 1 gives 127, 2 gives 63 and 3 gives 0. From a fresh count a colour pool
        // thus fades in three ticks: 127, 63, then gone. A pool added later starts at whatever k
        // comes next.
        const auto opacity = static_cast<std::uint8_t>(255 - (k + 1) * 63.75f);
        // The fade takes as long as one tick, so it is about over when the next tick may start
        // another.
        const float seconds = whiskConstants(curProp->getTag()).tickSeconds;
        pool->runAction(engine::Sequence::create(engine::FadeTo::create(seconds, opacity),
                                                 engine::CallFunctionN::create([](engine::Node* faded) {
                                                     // A small margin above zero still counts as faded.
                                                     // Removing the pool ends the fading, because the
                                                     // next tick finds no child of that name.
                                                     if (faded->getOpacity() <= 4) faded->removeFromParent();
                                                 })));
    }
    needPlaySound = true;
}

void DoughLayer::settleWhisk() {
    SelProp* whisk = curProp;
    // This also ends the electric whisk's turning.
    whisk->stopAllActions();
    // stirCount is not reset on a lift, so several short strokes add up. With too few ticks the
    // whisk stays standing in the bowl and can be taken up again there.
    if (stirCount > ticksBeforeWhiskDone) {
        stepDone[whisk->getTag()] = true;
        // The frame the whisk had when taken from the shelf is restored before it flies home.
        whisk->setSpriteFrame(whiskConstants(whisk->getTag()).homeFrame);
        whisk->toOriginPos();
    }
    // Undoes the last random offset of the shaking.
    if (ShaderSprite* batter = getBatter()) batter->setPosition(batter->getOriginPos());
}

void DoughLayer::playZhangDongSound(float dt) {
    // Counts even while nothing stirs, so the pause is measured from the last sound played or from
    // the last lift.
    soundTimer += dt;
    if (!curProp || !needPlaySound) return;
    // Only a stirring whisk asks for the sound; any kind but the hand whisk takes the electric
    // whisk's sound and pause.
    const WhiskConstants& whiskKind = whiskConstants(curProp->getTag());
    // With the hand whisk, a sound at time 0 lets the next one start after more than 1.2 seconds.
    // The request stays set while waiting, so it is served as soon as the pause is over.
    if (soundTimer <= whiskKind.soundSeconds) return;
    playEffect(whiskKind.sound);
    soundTimer = 0;
    // Cleared after playing: another stir tick has to ask again, so a whisk held still falls
    // silent.
    needPlaySound = false;
}

// --- Props ----------------------------------------------------------------------------------

SelProp* DoughLayer::layProp(const std::string& picture, int kind, const engine::Point& position) {
    // Every prop of this station is laid here. Setting curProp is what closes the other shelf
    // handlers, and the two callbacks are what lead to the placing and, at the end, to its
    // release.
    SelProp* prop = SelProp::create(picture);
    prop->setPosition(position);
    prop->setTag(kind);
    addChild(prop, propZOrder);
    prop->setToAimPosCallBack([this](bool arrived) { selPropToAimPosCallBack(arrived); });
    prop->setToOriginPosCallBack([this] { selPropToOriginPosCallBack(); });
    curProp = prop;
    // Registered with the finger tracker as well, so that the move and lift handlers can tell
    // which finger holds it.
    propFinger.take(prop);
    return prop;
}

void DoughLayer::setFlight(SelProp* prop, const PropFlight& flight) {
    prop->setBindedNode(flight.boundNode);
    prop->setOrginPos(flight.origin);
    // The aim is given as an offset from the screen's centre and converted here, while the origin
    // is already a position.
    prop->setAimWorldPos(vec2Creater(flight.aimFromCentre.x, flight.aimFromCentre.y));
    prop->setEffectRadius(flight.effectRadius);
    prop->setOriginScale(flight.originScale);
}

// An empty prop (its picture missing) has nothing to compare and keeps scale 1.
float DoughLayer::heightRatio(const engine::Node* icon, const engine::Node* prop) {
    const float height = prop->getContentSize().height;
    // An icon 90 high and a prop 180 high give 0.5, so the prop shrinks to the icon's height when
    // it is home.
    return height > 0 ? icon->getContentSize().height / height : 1.0f;
}

float DoughLayer::widthRatio(const engine::Node* icon, const engine::Node* prop) {
    const float width = prop->getContentSize().width;
    return width > 0 ? icon->getContentSize().width / width : 1.0f;
}

SelProp* DoughLayer::takeFromShelf(engine::Node* icon, const std::string& picture, int kind, float originScale,
                                   const engine::Point& aimFromCentre, int effectRadius) {
    // The icon's position on its shelf is used unconverted for a prop on this layer. That holds
    // while the shelf rests at (0, 0), as it does once its slide is over.
    SelProp* prop = layProp(picture, kind, icon->getPosition());
    icon->setVisible(false);
    setFlight(prop, {icon, icon->getPosition(), originScale, aimFromCentre, effectRadius});
    return prop;
}

void DoughLayer::takeFlour(engine::Node* icon) {
    // The same guard opens the other take handlers: while a prop is out, a tap on an icon does
    // nothing.
    if (curProp) return;
    SelProp* scoop = layProp("#zhibei_1_1_2.png", kindFlour, icon->getPosition());
    // The flour is a separate child of the scoop because mianfen_aimCallBack later takes it off
    // and lets it slide into the bowl alone.
    addSprite(scoop, "#zhibei_1_1_3.png", vec2Creater(-58, -1, scoop))->setName("fSp");
    engine::Node* shovel = icon->getChildByName("shovelSp");
    if (shovel) shovel->setVisible(false);
    // The shovel, not the whole icon, is the bound node: the flour bag stays on the shelf while
    // its shovel is away, and the scoop flies home to the shovel's place.
    setFlight(scoop, {shovel, vec2Creater(-187, -416), 0.3f, {152, 164}, 150});
}

void DoughLayer::takeButter(engine::Node* icon) {
    if (curProp) return;
    takeFromShelf(icon, "#zhibei_1_3_1.png", kindButter, 0.65f, {10, 240}, 200);
}

void DoughLayer::takeEggs(engine::Node* icon) {
    if (curProp) return;
    // The carton never hides: every egg is a new prop taken from it.
    SelProp* egg = layProp("#zhibei_1_4_1.png", kindEggs, icon->getPosition());
    setFlight(egg, {icon, icon->getPosition(), 0.4f, {0, 247}, 200});
}

void DoughLayer::takeMilk(engine::Node* icon) {
    if (curProp) return;
    takeFromShelf(icon, "#zhibei_1_2_1.png", kindMilk, 0.77f, {131, 245}, 200);
}

void DoughLayer::takeSugar(engine::Node* icon) {
    if (curProp) return;
    // Passes 1 as a first scale, because the real ratio needs the size of the prop that this call
    // makes; the next line sets it. Both whisks do the same with their heights.
    SelProp* bag = takeFromShelf(icon, "#zhibei_1_6_1.png", kindSugar, 1, {193, 133}, 150);
    bag->setOriginScale(widthRatio(icon, bag));
}

void DoughLayer::takeHandWhisk(engine::Node* icon) {
    if (curProp) return;
    SelProp* whisk = takeFromShelf(icon, "#zhibei_1_9_1.png", kindHandWhisk, 1, {0, 108}, 150);
    whisk->setOriginScale(heightRatio(icon, whisk));
}

void DoughLayer::takeElectricWhisk(engine::Node* icon) {
    if (curProp) return;
    // A locked whisk is not laid, so curProp stays null. The icon's tag goes through the dialog
    // and comes back after a purchase, where it finds the icon to unlock.
    if (UnLockSprite::isItemLocked(icon)) {
        engine::log("please unLock");
        BuyTipDlg::showInRunningScene(GameData::getInstance()->getDianDongBang(), icon->getTag(),
                                      [this](int tag) { unLockDiandongBang(tag); });
        return;
    }
    SelProp* whisk = takeFromShelf(icon, "#zhibei_1_7_1.png", kindElectricWhisk, 1, {48, 92}, 170);
    whisk->setOriginScale(heightRatio(icon, whisk));
}

// The palette does not look at the current prop: it may open while another prop is out.
void DoughLayer::openPalette(engine::Node*) {
    // The swatches' sheet is loaded on opening, before addColorItem asks for any of its frames.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("img/cake/papercake2.plist");
    auto* palette = new PropPopLayer();
    palette->init();
    palette->autorelease();
    // Stored before openOn, since addColorItem returns without adding anything while this is null.
    colorPopLayer = palette;
    palette->setMaxItemCount(colourCount);
    palette->setAddItemFunc([this](int page, engine::Node* scrollWindow) { addColorItem(page, scrollWindow); });
    // The palette removes itself once it has slid away: forget it as soon as it starts to leave.
    palette->setLeaveCallBack([this](PropPopLayer* leaving) {
        // Compared first, so a palette that leaves late cannot clear the pointer to a newer one.
        if (colorPopLayer == leaving) colorPopLayer = nullptr;
    });
    palette->openOn(this);
}

void DoughLayer::addColorItem(int page, engine::Node* scrollWindow) {
    engine::log("addColorItem");
    if (!scrollWindow || !colorPopLayer) return;
    const int count = colorPopLayer->getMaxItemCount();
    const float width = scrollWindow->getContentSize().width;
    // Each page starts one window width further right. With a width of 600, page 1 begins at
    // offset 391, and its four swatches stand 143 apart.
    const engine::Point base = vec2Creater(page * width - 209, -23, scrollWindow);
    for (int i = 0; i < swatchesPerPage; ++i) {
        const int index = page * swatchesPerPage + i;
        // The last page may be partly filled. With eight colours, page 0 holds indices 0 to 3,
        // page 1 holds 4 to 7, and a third page would stay empty.
        if (index > count - 1) break;
        SelSprite* swatch = SelSprite::create(numbered("#zhibei_1_8_%d.png", index + 1),
                                              [this](engine::Node* node) { takeColour(node); });
        swatch->setRotation(31);
        swatch->setPosition(base + engine::Point(143.0f * i, 0));
        // The tag is the colour's index, used for its picture, its price, its lock and its colour
        // value. z 1 lifts the swatch over its plate, which is added at z 0.
        scrollWindow->addChild(swatch, 1, index);
        addSprite(scrollWindow, "#zhibei_2_1_1.png", swatch->getPosition() + engine::Point(-2, -5));
        const unLockState state = GameData::getInstance()->getColorUnLock(index);
        if (!state.isUnLock) UnLockSprite::lockItem(swatch, state, {40, 40}, {65, -20});
    }
}

void DoughLayer::takeColour(engine::Node* swatch) {
    if (curProp) return;
    const int index = swatch->getTag();
    if (UnLockSprite::isItemLocked(swatch)) {
        engine::log("please unLock");
        BuyTipDlg::showInRunningScene(GameData::getInstance()->getColorUnLock(index), index,
                                      [this](int bought) { unLockColor(bought); });
        return;
    }
    // The swatch lies in the scroll window while the bottle lies on this layer, so the position
    // goes through world space.
    const engine::Point swatchWorld = worldPositionOf(swatch);
    // Picture numbers start at 1 and indices at 0: index 0 takes bottle picture 1.
    SelProp* bottle = layProp(numbered("#zhibei_1_8_%d_1.png", index + 1), kindColour, swatchWorld);
    bottle->setRotation(swatch->getRotation());
    setFlight(bottle, {swatch, swatchWorld, heightRatio(swatch, bottle), {223, 137}, 200});
    engine::Sprite* drop =
        addSprite(bottle, numbered("#zhibei_1_8_%d_3.png", index + 1), vec2Creater(-10, 121, bottle));
    drop->setName(poolName);
    // The tag carries the colour's index along with the drop; the pouring reads it for the mixing
    // colour and for the pool picture.
    drop->setTag(index);
    // Stays hidden inside the bottle until releaseColourDrop lets it out.
    drop->setVisible(false);
    // The palette cannot close while the bottle is out; the return handler opens it again.
    if (colorPopLayer) colorPopLayer->setCanClose(false);
}

// --- Arrival and return ---------------------------------------------------------------------

void DoughLayer::selPropToAimPosCallBack(bool) {
    engine::log("selPropToAimPosCallBack");
    if (!curProp) return;
    const int kind = curProp->getTag();
    // The kinds that break reach the line marking the step as done. The whisks return before it,
    // because for them settleWhisk marks the step after enough stirring.
    switch (kind) {
        case kindFlour:
            mianfen_aimCallBack();
            break;
        case kindButter:
            huangyou_aimCallBack();
            break;
        case kindEggs:
            jidan_aimCallBack();
            break;
        case kindMilk:
            niunai_aimCallBack();
            break;
        case kindSugar:
            tang_aimCallBack();
            break;
        case kindColour:
            color_aimCallBack();
            break;
        case kindHandWhisk:
            // The whisk standing in the bowl; it counts as done only by the stirring.
            curProp->setSpriteFrame("zhibei_1_9_2.png");
            return;
        default:
            return;
    }
    // Done as soon as the placing has started.
    stepDone[kind] = true;
}

// Reached by a prop that has flown home and also directly by an egg, whose shell leaves sideways
// instead. It reads curProp, so it must run before another prop is laid.
void DoughLayer::selPropToOriginPosCallBack() {
    engine::log("selPropToOriginPosCallBack");
    SelProp* prop = curProp;
    if (!prop) return;
    engine::KeepAlive keep(prop);
    prop->stopAllActions();
    if (prop->getNeedRemoveSelf()) prop->removeFromParent();
    // The kind is read after the possible removal, which is why the prop is kept alive above.
    if (prop->getTag() == kindColour && colorPopLayer) colorPopLayer->setCanClose(true);
    // The prop is back before the stage rules run, so the shelf swap is not a call while a prop
    // is out.
    curProp = nullptr;
    if (stage == 0)
        applyStageZeroRule();
    else if (stage == 1)
        applyStageOneRule();
}

// Maps the shelf's tags 0 to 3 to the kinds from firstKind on. Icons are ticked after a prop's
// return and not on its arrival, since this runs from the stage rules.
void DoughLayer::tickDoneIcons(engine::Layer* shelf, int firstKind) {
    for (int tag = 0; tag < 4; ++tag) {
        if (!isStepDone(firstKind + tag)) continue;
        if (auto* icon = shelf->getChildByTag<SelSprite>(tag)) icon->showFinishSp();
    }
}

void DoughLayer::applyStageZeroRule() {
    tickDoneIcons(materialLayer, kindFlour);
    // The order of the ingredients does not matter, and adding one twice changes nothing here.
    const bool allIn = isStepDone(kindFlour) && isStepDone(kindButter) && isStepDone(kindEggs) && isStepDone(kindMilk);
    // Moves on without a tap. It works because curProp has just been cleared; otherwise
    // next_callBack would return at once.
    if (allIn) next_callBack(nextBtn);
}

void DoughLayer::applyStageOneRule() {
    const bool complete =
        isStepDone(kindSugar) && isStepDone(kindColour) && (isStepDone(kindHandWhisk) || isStepDone(kindElectricWhisk));
    tickDoneIcons(propsLayer, kindSugar);
    if (!complete) return;
    nextBtn->setVisible(true);
    // Started once: every later return finds the pulse running.
    if (nextBtn->getActionByTag(nextPulseTag)) return;
    // One round takes 1.1 seconds: a 0.1 second rest, then 0.5 up to 1.2 times the size and 0.5
    // back.
    auto* pulse = engine::RepeatForever::create(engine::Sequence::create(
        engine::Delay::create(0.1f), engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.5f, 1.0f)));
    pulse->setTag(nextPulseTag);
    nextBtn->runAction(pulse);
}

void DoughLayer::next_callBack(engine::Node* arrow) {
    // The steps advance only while no prop is out, as at every station.
    if (curProp) return;
    arrow->setVisible(false);
    // Ends the endless pulse, so the hidden arrow does not go on scaling.
    arrow->stopAllActions();
    // from is the stage being left: 0 swaps the shelves and 1 hands the bowl over. Any later value
    // does nothing but count on.
    const int from = stage++;
    if (from == 0) {
        swapShelves();
    } else if (from == 1) {
        toPaperCup();
    }
}

void DoughLayer::swapShelves() {
    initPropsLayer();
    const float width = windowWidth();
    // With a window 640 wide, the new shelf slides from 640 to 0 and the old one from 0 to -640,
    // side by side.
    propsLayer->setPosition(width, 0);
    engine::MoveBy* slide = engine::MoveBy::create(shelfSlideSeconds, {-width, 0});
    propsLayer->runAction(slide);
    // The first shelf stays off the screen until the hand-over.
    materialLayer->runAction(slide->clone());
}

// --- Placings -------------------------------------------------------------------------------

void DoughLayer::mianfen_aimCallBack() {
    SelProp* scoop = curProp;
    if (!scoop) return;
    engine::Node* flourOnScoop = scoop->getChildByName("fSp");
    // Runs between the tilt and the slide. The flour has to leave the scoop first, since its
    // target is given in this layer's space and it would otherwise move along with the scoop.
    auto* tip = engine::CallFunction::create([this, scoop, flourOnScoop] {
        playEffect("audio/push_mianfen.wav");
        if (!flourOnScoop) return;
        // z 2 puts the flour over bowlNode at z 0 and behind the bowl's front at z 20, so it
        // disappears into the bowl.
        reparentKeepingWorldPosition(flourOnScoop, this, 2);
        // Without its parent the flour would lose the scoop's tilt, so the angle is copied over.
        flourOnScoop->setRotation(scoop->getRotation());
    });
    // Left behind, invisible, once it has slid into the bowl.
    engine::FiniteTimeAction* slideIn =
        flourOnScoop ? engine::TargetedAction::create(
                           flourOnScoop, engine::Spawn::create(engine::MoveTo::create(0.3f, vec2Creater(-14, -45)),
                                                               engine::FadeOut::create(0.3f)))
                     : nullptr;
    // The scoop tilts for 0.2 seconds, the flour slides for 0.3, and then the scoop flies home.
    scoop->runAction(engine::Sequence::create(engine::RotateTo::create(0.2f, -37), tip, slideIn,
                                              engine::CallFunction::create([scoop] { scoop->toOriginPos(); })));
    showFlourPile();
}

void DoughLayer::showFlourPile() {
    engine::Node* pile = bowlNode->getChildByName("mianFenSp");
    // An earlier pile is used again, so repeated scoops do not pile up nodes; its opacity is reset
    // because it may have sunk into the batter.
    if (!pile) pile = addSprite(bowlNode, "#zhibei_1_1_4.png", vec2Creater(-12, -27), 20);
    pile->setOpacity(0);
    pile->setScale(1);
    pile->setName("mianFenSp");
    // Flour added to existing batter sinks into it.
    engine::FiniteTimeAction* sink = getBatter() ? engine::FadeOut::create(1.0f) : nullptr;
    // The delay matches the scoop's 0.2 second tilt, so the pile appears while the flour slides.
    // With batter in the bowl it then fades over one more second.
    pile->runAction(engine::Sequence::create(engine::Delay::create(0.2f), engine::FadeIn::create(0.3f), sink));
}

void DoughLayer::huangyou_aimCallBack() { pourButter(curProp); }

// Forms a loop with dropButterPiece: each piece calls back here when it has melted, and the next
// one drops as long as the butter is held at the bowl. Lifting the finger sends the butter home
// and so ends the loop.
void DoughLayer::pourButter(SelProp* butter) {
    playEffect("audio/push_huangyou.mp3");
    // The chain acts only on its own butter while that butter is the one held at the bowl.
    if (!butter || butter != curProp || !butter->getIsInAimPos()) return;
    butter->setSpriteFrame("zhibei_1_3_2.png");
    dropButterPiece(butter);
}

void DoughLayer::dropButterPiece(SelProp* butter) {
    engine::Sprite* piece =
        addSprite(bowlNode, "#zhibei_1_3_3.png", butter->getPosition() + engine::Point(-37, -58), 21);
    piece->setName("huangyouPartSp");
    // The piece keeps its butter alive, so the check below never reads a butter that is gone.
    engine::Retained<SelProp> held(butter);
    auto* next = engine::CallFunction::create([this, held] {
        // A butter no longer in this station (sent home and removed, or the station handed its
        // bowl over and is gone) ends the chain without touching the station.
        if (held->getParent() == this)
            pourButter(held.get());
        else
            playEffect("audio/push_huangyou.mp3");
    });
    // One piece takes 1.1 seconds: 0.5 falling, 0.5 melting and 0.1 waiting. Removal comes last,
    // after the step that may start the next piece.
    piece->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.5f, {0, -240}),
         engine::Spawn::create(engine::ScaleTo::create(0.5f, 1.5f), engine::FadeOut::create(0.5f)),
         engine::Delay::create(0.1f), next, engine::RemoveSelf::create()}));
}

void DoughLayer::jidan_aimCallBack() {
    SelProp* egg = curProp;
    if (!egg) return;
    playEffect("audio/push_eggs.mp3");
    engine::Sprite* content = addSprite(bowlNode, "#zhibei_1_4_4.png", egg->getPosition(), 20);
    content->setScale(0.5f);
    // Hidden until the shell has opened; the fall starts by showing it.
    content->setVisible(false);
    // The egg grows from half to full size while it falls. This runs on the content but is timed
    // by the shell's sequence, so the shell waits for the landing.
    auto* fall = engine::Sequence::create(
        engine::Show::create(),
        engine::Spawn::create(engine::ScaleTo::create(0.4f, 1.0f),
                              engine::EaseOut::create(engine::MoveTo::create(0.4f, vec2Creater(0, -50)), 2.0f)),
        engine::CallFunctionN::create([this](engine::Node* landed) { landEgg(landed); }));
    // The shell leaves to the right and never flies home: it is handled as returned.
    egg->runAction(engine::Sequence::create(brx_CreateAni({"zhibei_1_4_2.png", "zhibei_1_4_3.png"}, 0.5f, false),
                                            engine::TargetedAction::create(content, fall),
                                            engine::MoveBy::create(0.5f, {0.7f * windowWidth(), 0}),
                                            engine::CallFunction::create([this] { selPropToOriginPosCallBack(); })));
}

void DoughLayer::landEgg(engine::Node* content) {
    // At most one landed egg lies in the bowl: the previous one goes before the new one takes its
    // name.
    if (engine::Node* previous = bowlNode->getChildByName("eggPartSp")) previous->removeFromParent();
    content->setName("eggPartSp");
    content->setOpacity(255);
    // Without batter the egg stays visible in the bowl; with batter it spreads and fades into it.
    if (!getBatter()) return;
    content->setScale(1);
    content->runAction(engine::Spawn::create(engine::FadeOut::create(0.5f), engine::ScaleTo::create(0.5f, 1.2f)));
}

void DoughLayer::niunai_aimCallBack() {
    SelProp* bottle = curProp;
    if (!bottle) return;
    playEffect("audio/push_milk.mp3");
    engine::Sprite* stream = createSp("#zhibei_1_2_2.png");
    // Hung from its top centre, so the stream reaches down from the bottle's mouth.
    stream->setAnchorPoint({0.5f, 1});
    stream->setPosition(vec2Creater(-29, 44, bottle));
    stream->setName("milkPartSp");
    // Cancels the bottle's tilt: the bottle turns to -74, and 74 inside it leaves the stream
    // hanging straight down.
    stream->setRotation(74);
    stream->setVisible(false);
    bottle->addChild(stream);
    // The stream runs its own steps, so sending the bottle home does not keep it from going.
    auto* pour = engine::Sequence::create(
        engine::Show::create(),
        brx_CreateAni(
            {"zhibei_1_2_3.png", "zhibei_1_2_4.png", "zhibei_1_2_5.png", "zhibei_1_2_5.png", "zhibei_1_2_5.png"}, 0.25f,
            false),
        engine::CallFunction::create([bottle] { bottle->toOriginPos(); }), engine::RemoveSelf::create());
    // The pouring starts 0.3 seconds later, after the tilt. Until then nothing else holds this
    // auto-released sequence, so the start step keeps a reference to it.
    engine::Retained<engine::Sequence> held(pour);
    auto* start = engine::CallFunction::create([stream, held] { stream->runAction(held.get()); });
    bottle->runAction(engine::Sequence::create(engine::RotateTo::create(0.3f, -74), start));
    // A second bottle pours without making a second batter.
    if (!getBatter()) makeBatter();
}

void DoughLayer::makeBatter() {
    ShaderSprite* batter = ShaderSprite::create("#zhibei_1_2_6.png", Shader_ColorOverlay);
    if (!batter) {
        engine::log("no batter picture");
        return;
    }
    batter->setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    const engine::Point place = vec2Creater(0, -43);
    batter->setPosition(place);
    // The resting place that stirWithWhisk shakes around and settleWhisk returns to.
    batter->setOriginPos(place);
    // This colour has alpha 0, so the overlay shows no tint until the batter is stirred.
    batter->setBlendColor4F(batterColor);
    batter->setOpacity(0);
    // The name makes the batter visible to getBatter, so it counts as present from here on, even
    // while still fading in.
    batter->setName(batterName);
    bowlNode->addChild(batter, 20);
    // Waits out the bottle's 0.3 second tilt, then appears over two seconds.
    batter->runAction(engine::Sequence::create(engine::Delay::create(0.3f), engine::FadeIn::create(2.0f)));
}

void DoughLayer::tang_aimCallBack() {
    SelProp* bag = curProp;
    if (!bag) return;
    // Builds a new sequence on each call, because the same action object cannot stand twice in one
    // chain.
    auto shake = [this] {
        return engine::Sequence::create(engine::RotateBy::create(0.05f, 2), engine::RotateBy::create(0.05f, -2),
                                        engine::CallFunction::create([this] { sprinkleSugar(); }),
                                        engine::Delay::create(0.3f));
    };
    // Two shakes of 0.4 seconds follow the 0.3 second tilt, so the bag turns home after 1.1
    // seconds.
    bag->runAction(engine::Sequence::create(engine::RotateTo::create(0.3f, -100), shake(), shake(),
                                            engine::CallFunction::create([bag] { bag->toOriginPos(); })));
}

void DoughLayer::sprinkleSugar() {
    playEffect("audio/push_tang.wav");
    const engine::Point from = vec2Creater(95, 90);
    const engine::Point into = vec2Creater(0, -13);
    constexpr float pi = 3.14159265358979f;
    // Six grains for each shake, twelve for one bag.
    for (int grain = 0; grain < 6; ++grain) {
        engine::Sprite* sugar = createSp("#zhibei_1_6_2.png");
        const float a = engine::randomFloat(0, pi);
        // Spreads the starts along a vertical line: a = 0 gives 40 above the middle and a = pi
        // gives 40 below.
        sugar->setPosition(from.x, from.y + 40 * std::cos(a));
        addChild(sugar, grainZOrder);
        const float b = engine::randomFloat(0, pi);
        // The sine of an angle from 0 to pi is not negative, so the grains land 0 to 60 to the
        // right of the target's centre and up to 45 above or below it.
        const engine::Point target = into + engine::Point(60 * std::sin(b), 45 * std::cos(b));
        const float delay = engine::randomFloat(0, 1) * 0.1f;
        sugar->runAction(engine::Sequence::create(engine::Delay::create(delay), engine::MoveTo::create(0.5f, target),
                                                  engine::RemoveSelf::create()));
    }
}

void DoughLayer::color_aimCallBack() {
    SelProp* bottle = curProp;
    if (!bottle) return;
    engine::Node* drop = bottle->getChildByName(poolName);
    if (!drop) return;
    const std::size_t index = static_cast<std::size_t>(drop->getTag());
    // A tag outside the list leaves the mixing colour as it was; a negative one becomes a very
    // large number in the cast and fails the same test. The stirring applies the new colour to the
    // batter.
    if (index < colorList.size()) mixColor = engine::Colour4F(colorList[index]);

    const engine::Point end = vec2Creater(34, -19);
    const engine::Point control1 = vec2Creater(114, 82);
    // Straight above the end point and halfway up to the first control point, so the drop comes
    // down vertically at the end.
    const engine::Point control2{end.x, (control1.y + end.y) / 2};
    // The release has to come first: the curve's points are given in screen terms for a child of
    // bowlNode, and the drop starts out inside the tilted bottle.
    auto* pour =
        engine::Sequence::create(engine::CallFunctionN::create([this](engine::Node* node) { releaseColourDrop(node); }),
                                 engine::BezierTo::create(0.5f, {control1, control2, end}),
                                 engine::CallFunctionN::create([this](engine::Node* node) { spreadColourPool(node); }),
                                 engine::ScaleTo::create(0.5f, 1.0f));
    // The empty bottle flies off the right edge, and the return handler removes it.
    auto* away = engine::CallFunction::create([bottle] {
        // Moving the origin turns the normal flight home into one that ends one bottle width past
        // the right edge, at the bottle's own height.
        bottle->setOrginPos({windowWidth() + bottle->getContentSize().width, bottle->getPositionY()});
        bottle->toOriginPos();
    });
    // The bottle tilts, waits while the drop runs its own steps, and then leaves. The drop's steps
    // are driven by the bottle's sequence, so the bottle must stay alive and keep its actions
    // until the pool has spread.
    bottle->runAction(engine::Sequence::create(engine::RotateTo::create(0.3f, -112),
                                               engine::TargetedAction::create(drop, pour), away));
}

void DoughLayer::releaseColourDrop(engine::Node* drop) {
    // Until it lands the drop goes without a name, so a lookup for the pool finds the older one in
    // the bowl.
    drop->setName("");
    // The angle is set outright, because outside the bottle the drop no longer inherits the
    // bottle's rotation.
    drop->setRotation(37);
    drop->setVisible(true);
    reparentKeepingWorldPosition(drop, bowlNode, 20);
}

void DoughLayer::spreadColourPool(engine::Node* drop) {
    if (auto* pool = dynamic_cast<engine::Sprite*>(drop))
        pool->setSpriteFrame(numbered("zhibei_1_8_%d_2.png", drop->getTag() + 1));
    drop->setRotation(0);
    // Starts small; the last step of the pour grows it to full size in half a second.
    drop->setScale(0.2f);
    // The older pool has to go before the new one takes the name, or the lookup could return
    // either of them.
    if (engine::Node* older = bowlNode->getChildByName(poolName)) older->removeFromParent();
    drop->setName(poolName);
}

void DoughLayer::shouBang_aimCallBack() {
    if (curProp) curProp->setSpriteFrame("zhibei_1_9_2.png");
}

void DoughLayer::dianBang_aimCallBack() {}

// --- Buying ---------------------------------------------------------------------------------

void DoughLayer::unLockColor(int index) {
    // The purchase is recorded whether or not the palette is still open; the picture is updated
    // when there is one. A palette opened later reads the new state in addColorItem.
    GameData::getInstance()->setColorUnLock(index, true);
    if (colorPopLayer) UnLockSprite::unlockItem(colorPopLayer->getScView()->getChildByTag(index));
}

void DoughLayer::unLockDiandongBang(int tag) {
    GameData::getInstance()->setDianDongBangUnLock(true);
    // The tag is the one takeElectricWhisk passed to the dialog, so it finds the same icon on the
    // second shelf.
    if (propsLayer) UnLockSprite::unlockItem(propsLayer->getChildByTag(tag));
}

// --- Hand-over ------------------------------------------------------------------------------

void DoughLayer::toPaperCup() {
    // Goes through the addresses of the members, so the pointers themselves become null and not
    // just local copies.
    for (engine::Layer** shelf : {&materialLayer, &propsLayer}) {
        if (*shelf) (*shelf)->removeFromParent();
        *shelf = nullptr;
    }
    // Flour, egg and colour pool have been mixed in by now, and what is left of them must not
    // travel on with the bowl.
    for (const char* leftover : {"mianFenSp", "eggPartSp", poolName}) bowlNode->removeChildByName(leftover);

    if (auto* dish = bowlNode->getChildByName<engine::Sprite>("dishSp")) {
        dish->setSpriteFrame("zhibei_3_4.png");
        // The whole bowl moves 135 to the right and 15 up.
        bowlNode->setPosition(135, 15);
        // The bowl prop is a sibling of bowlNode and not its child, so it needs the same shift.
        // From (320, 491) it goes to (455, 506).
        bowlProp->setPosition(bowlProp->getPosition() + bowlNode->getPosition());
    }
    moveBatterIntoBowlProp();
    // Taken after the shift, so that the prop later returns to the bowl's new place.
    bowlProp->setOrginPos(bowlProp->getPosition());

    // The parent removes this station during the call: nothing of it is used afterwards.
    if (auto* controller = dynamic_cast<CakeLayer*>(getParent())) controller->toPaperCup(bowlNode, bowlProp);
}

// Both pictures have to become children of the bowl prop to move and tilt with it. If either is
// missing, both stay where they are.
void DoughLayer::moveBatterIntoBowlProp() {
    engine::Node* batter = bowlNode->getChildByName(batterName);
    engine::Node* inside = bowlNode->getChildByName("bowlInsideSp");
    if (!batter || !inside) return;
    // Behind the bowl's front picture.
    reparentKeepingWorldPosition(batter, bowlProp, -1);
    // One step lower than the batter, so the order from back to front is inside, batter, front.
    reparentKeepingWorldPosition(inside, bowlProp, -2);
}
