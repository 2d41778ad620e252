/*
 * Bakes a cake on screen through a chain of timed actions, with two stops that wait for the
 * player. `create` loads the sheets, seats the cups on their plates and starts the slide; the
 * lower plate's slide ends in `closeDoor`, which leads to the left knob's hint. The left knob's
 * turn leads to `show_tip(false)` and the right one's to `warm_cake`, where the glow's sequence
 * becomes the clock: it swaps the cake frames and finally hands the cup over. `cupNode` must stay
 * valid until that hand-back, `upCupNode` until the last frame swap.
 */
#include "kit/OvenLayer.h"

#include "cakes/CakeLayer.h"
#include "engine/action/Actions.h"
#include "engine/base/Log.h"
#include "engine/gfx/FrameAnimation.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/ui/WidgetButton.h"
#include "foundation/Audio.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"
#include "guilib/Classes/gui/brxAnimationFunctions.h"

namespace {

const char* const knobFrame = "kaoxiang_2_4.png";
constexpr float knobY = -564;
// Rest to on is 135 degrees for both knobs, 0 to 135 and 45 to 180, so either turn takes 135 / 360
// * 1.5 = 0.5625 seconds.
constexpr float leftKnobRestDegrees = 0;
constexpr float rightKnobRestDegrees = 45;
constexpr float leftKnobOnDegrees = 135;
constexpr float rightKnobOnDegrees = 180;
// A whole turn of a knob would take this long; each knob turns part of one.
constexpr float secondsPerKnobTurn = 1.5f;
const engine::Point tipBesideKnob{100, 0};

constexpr float plateWaitSeconds = 0.3f;
constexpr float plateSlideSeconds = 1.0f;
constexpr float plateScaleInOven = 0.7f;
// Spots in the cup's own space that `putCupOnPlate` brings onto the plate's centre.
const engine::Point paperCupDesignPoint{-211, -74};
const engine::Point tinDesignPoint{-172, -74};
constexpr int paperCupKind = 0;

constexpr float frameSeconds = 0.2f;

engine::Sprite* addPicture(engine::Node* parent, const std::string& name, const engine::Point& offset, int z) {
    engine::Sprite* sprite = createSp(name);
    sprite->setPosition(vec2Creater(offset.x, offset.y));
    parent->addChild(sprite, z);
    return sprite;
}

void hideChild(engine::Node* node, const std::string& name) {
    if (engine::Node* child = node->getChildByName(name)) child->setVisible(false);
}

void playEffect(const char* path) { Audio::getInstance()->playEffect(path); }

}  // namespace

OvenLayer* OvenLayer::create(engine::Node* cup, const std::string& halfBakedFrame, const std::string& bakedFrame) {
    return create(cup, nullptr, halfBakedFrame, bakedFrame);
}

OvenLayer* OvenLayer::create(engine::Node* cup, engine::Node* upCup, const std::string& halfBakedFrame,
                             const std::string& bakedFrame) {
    if (!cup) return nullptr;
    auto* oven = new OvenLayer();
    oven->halfBakedFrame = halfBakedFrame;
    oven->bakedFrame = bakedFrame;
    oven->init(cup, upCup);
    oven->autorelease();
    return oven;
}

// The two sprite sheets stay in the cache for the next cake.
OvenLayer::~OvenLayer() = default;

bool OvenLayer::init(engine::Node* cup, engine::Node* upCup) {
    BasicLayer::init(false);
    // `initData` must come first: `initView` draws from the sheets it loads, and its reset of
    // `tipSp` would wipe out the hand that `initView` creates.
    initData();
    initView(cup, upCup);
    return true;
}

void OvenLayer::initData() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("img/cake/ovenlayer.plist");
    frames->addSpriteFramesWithFile("img/cake/ovenlayer2.plist");
    tipSp = nullptr;
}

engine::Node* OvenLayer::getCupNode() const { return cupNode; }

// Swaps the pointer alone: the node is not put on the plate, yet it gets the later frame swaps and
// the hand-back.
void OvenLayer::setCupNode(engine::Node* node) { cupNode = node; }

engine::Node* OvenLayer::getupCupNode() const { return upCupNode; }

void OvenLayer::setupCupNode(engine::Node* node) { upCupNode = node; }

// Depths matter: the glow, added later at 1, lies above the body and knobs at 0 but below the
// picture at 2 and the plate at 3. The door at 20 lies above both plates, and the hand at 100
// above the door.
void OvenLayer::initView(engine::Node* cup, engine::Node* upCup) {
    addPicture(this, "img/cake/kaoxiang_1_1.jpg", {0, 0}, 0);
    addPicture(this, "#kaoxiang_2_1.png", {0, -189}, 0);
    engine::Sprite* plate = addPicture(this, "#kaoxiang_5.png", {0, -529}, 3);
    plate->setName("plateSp");
    engine::Sprite* upPlate = nullptr;
    if (upCup) {
        addPicture(this, "#kaoxiang_2_2.png", {0, -146}, 10);
        upPlate = addPicture(this, "#kaoxiang_5.png", {0, -229}, 13);
        upPlate->setName("upPlateSp");
    }
    leftBtn = addKnob("leftBtn", -127, leftKnobRestDegrees);
    rightBtn = addKnob("rightBtn", 133, rightKnobRestDegrees);
    addPicture(this, "#kaoxiang_3_2.png", {-1, -156}, 2);

    tipSp = createSp("#shouzhi_1.png");
    tipSp->setVisible(false);
    addChild(tipSp, 100);
    tipSp->runAction(
        engine::RepeatForever::create(brx_CreateAni({"shouzhi_2.png", "shouzhi_1.png"}, frameSeconds, false)));

    const bool paperCup = GameData::getInstance()->getLastPlayCake() == paperCupKind;
    cupNode = cup;
    putCupOnPlate(cup, plate, paperCup ? paperCupDesignPoint : tinDesignPoint);
    // Only the lower plate closes the door: both plates wait 0.3 seconds and slide for 1, so one
    // closing at 1.3 seconds serves them both.
    slidePlateIn(plate, -252, true);
    upCupNode = upCup;
    if (upCup) {
        putCupOnPlate(upCup, upPlate, tinDesignPoint);
        slidePlateIn(upPlate, -130, false);
    }
}

engine::WidgetButton* OvenLayer::addKnob(const char* name, float x, float rotation) {
    engine::WidgetButton* knob =
        engine::WidgetButton::create(knobFrame, knobFrame, knobFrame, engine::TextureType::Frame);
    knob->setPosition(vec2Creater(x, knobY));
    knob->setName(name);
    knob->setRotation(rotation);
    // Takes no touch until `show_tip` enables it, which keeps the order left knob, then right
    // knob.
    knob->setEnabled(false);
    knob->setTouchEventCallback(
        [this](engine::Node* sender, engine::TouchWidget::TouchEventType type) { touch_callBack(sender, type); });
    addChild(knob, 0);
    return knob;
}

void OvenLayer::putCupOnPlate(engine::Node* cup, engine::Node* plate, const engine::Point& designPoint) {
    // The cup is parented and zeroed first because its world position is measured through the
    // plate. If the design point then lies at world (100, 50) and the plate's centre at (320, 90),
    // the cup is placed at (220, 40) and the two meet.
    plate->addChild(cup);
    cup->setPosition(0, 0);
    // The plate is still unscaled here, so a world difference is a move in the plate's space.
    const engine::Point cupPoint = cup->convertToWorldSpace(vec2Creater(designPoint.x, designPoint.y));
    const engine::Size plateSize = plate->getContentSize();
    const engine::Point plateCentre = plate->convertToWorldSpace({plateSize.width / 2, plateSize.height / 2});
    cup->setPosition(plateCentre - cupPoint);
    hideChild(cup, "dishSp");
    hideChild(cup, "cupShadowSp");
}

void OvenLayer::slidePlateIn(engine::Node* plate, float targetY, bool closeDoorAfter) {
    // Shrink and move run side by side and end together. Without a door step the third action is
    // null and the sequence ends with the slide.
    auto* slide = engine::Spawn::create(engine::ScaleTo::create(plateSlideSeconds, plateScaleInOven),
                                        engine::MoveTo::create(plateSlideSeconds, vec2Creater(0, targetY)));
    engine::CallFunction* door = closeDoorAfter ? engine::CallFunction::create([this] { closeDoor(); }) : nullptr;
    plate->runAction(engine::Sequence::create(engine::Delay::create(plateWaitSeconds), slide, door));
}

void OvenLayer::closeDoor() {
    engine::Sprite* door = addPicture(this, "#kaoxiang_4_1.png", {-26, -199}, 20);
    door->setName("doorSp");
    door->runAction(engine::Sequence::create(
        engine::Delay::create(0.2f), brx_CreateAni({"kaoxiang_4_2.png", "kaoxiang_4_3.png"}, frameSeconds, false),
        engine::CallFunction::create([this] { show_tip(true); })));
}

void OvenLayer::pointAt(engine::WidgetButton* knob) {
    tipSp->setPosition(knob->getPosition() + tipBesideKnob);
    tipSp->setVisible(true);
}

// `false` arrives through `afterLeftKnob` and passes both the hand and the permission to turn from
// the left knob to the right one.
void OvenLayer::show_tip(bool firstKnob) {
    engine::log("show_tip");
    if (firstKnob) {
        pointAt(leftBtn);
        leftBtn->setEnabled(true);
        return;
    }
    playEffect("audio/ovenclose.mp3");
    leftBtn->setEnabled(false);
    rightBtn->setEnabled(true);
    pointAt(rightBtn);
}

void OvenLayer::touch_callBack(engine::Node* sender, engine::TouchWidget::TouchEventType type) {
    // A movement, not a press, turns the knob. Further movements of the same touch find it
    // disabled and stop at the test below.
    if (type != engine::TouchWidget::TouchEventType::Moved) return;
    auto* knob = dynamic_cast<engine::WidgetButton*>(sender);
    if (!knob || !knob->isEnabled()) return;
    tipSp->setVisible(false);
    if (knob == leftBtn) {
        turnKnob(knob, leftKnobOnDegrees, &OvenLayer::afterLeftKnob);
    } else if (knob == rightBtn) {
        playEffect("audio/ovenbutton.mp3");
        turnKnob(knob, rightKnobOnDegrees, &OvenLayer::warm_cake);
    }
    // Each knob turns once.
    knob->setEnabled(false);
}

void OvenLayer::turnKnob(engine::WidgetButton* knob, float toDegrees, void (OvenLayer::*next)()) {
    // Time follows the angle still to turn, so the speed is constant; the target must not lie
    // below the current rotation, or the time would be negative.
    const float seconds = (toDegrees - knob->getRotation()) / 360 * secondsPerKnobTurn;
    knob->runAction(engine::Sequence::create(engine::RotateTo::create(seconds, toDegrees),
                                             engine::CallFunction::create([this, next] { (this->*next)(); })));
}

void OvenLayer::afterLeftKnob() { show_tip(false); }

void OvenLayer::warm_cake() {
    engine::log("warm_cake");
    playEffect("audio/ovenon.mp3");
    runGlow();
    // The right knob winds back like a timer from 0.5 to 2.5 seconds into the baking, and the left
    // one snaps to rest at 2.6, just after it.
    rightBtn->runAction(
        engine::Sequence::create(engine::Delay::create(0.5f), engine::RotateTo::create(2.0f, rightKnobRestDegrees)));
    leftBtn->runAction(engine::Sequence::create(engine::Delay::create(2.6f), engine::CallFunction::create([this] {
                                                    leftBtn->setRotation(leftKnobRestDegrees);
                                                })));
}

void OvenLayer::runGlow() {
    engine::Sprite* glow = addPicture(this, "#kaoxiang_3_1.png", {-7, -163}, 1);
    glow->setOpacity(0);
    // Counted from the start: half-baked at 1.0 second, baked at 1.5, full glow from 2.0 to 3.0,
    // dark with the end sound at 3.5, hand-back at 5.0. The steps must add up to `bakeSeconds`, so
    // change both together.
    glow->runAction(engine::Sequence::create({
        engine::Delay::create(0.5f),
        engine::FadeTo::create(0.5f, 85),
        engine::CallFunction::create([this] { showCakeFrame(halfBakedFrame); }),
        engine::FadeTo::create(0.5f, 170),
        engine::CallFunction::create([this] { showCakeFrame(bakedFrame); }),
        engine::FadeTo::create(0.5f, 255),
        engine::Delay::create(1.0f),
        engine::FadeOut::create(0.5f),
        engine::CallFunction::create([] { playEffect("audio/ovenend.mp3"); }),
        engine::Delay::create(1.5f),
        engine::CallFunction::create([this] { take_cupNode(); }),
    }));
}

// A null cup, or one without a "cakeSp", is skipped, so one-tier and two-tier cakes take the same
// path.
void OvenLayer::showCakeFrame(const std::string& frame) {
    for (engine::Node* cup : {cupNode, upCupNode}) {
        if (!cup) continue;
        if (auto* cake = cup->getChildByName<engine::Sprite>("cakeSp")) cake->setSpriteFrame(frame);
    }
}

void OvenLayer::take_cupNode() {
    // Undoes the offset from `putCupOnPlate`. The cup is still the plate's child when it is handed
    // over.
    cupNode->setPosition(0, 0);
    // The controller removes the oven during this call: nothing of the oven is touched after it.
    if (auto* controller = dynamic_cast<CakeLayer*>(getParent())) controller->toPaperLayer(cupNode);
}
