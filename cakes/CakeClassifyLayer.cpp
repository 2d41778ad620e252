#include "cakes/CakeClassifyLayer.h"

#include <optional>

#include "cakes/TargetDlg.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "foundation/Audio.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/CameraDlg.h"
#include "kit/FinishDlg.h"
#include "kit/SelProp.h"

namespace {

const char* const kArrowPicture = "#zhibei_next.png";
const char* const kSlideHandPicture = "#shouzhi_1.png";
const char* const kPhotoBtnPicture = "#paizhao_1.png";
const engine::Point kPhotoBtnOffset{0, -500};
// The hand slides this far to the right, then jumps back to the window's centre.
const engine::Point kSlideHandStroke{250, 0};
constexpr float kSlideHandSeconds = 0.8f;
constexpr float kSlideHandPause = 0.1f;
// The next arrow's pulse.
constexpr float kPulseDelay = 0.1f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseScale = 1.2f;

engine::Scene* runningScene() { return engine::Director::getInstance()->getRunningScene(); }

}  // namespace

CakeClassifyLayer::~CakeClassifyLayer() {
    // Toppings that travelled with the cake keep their listener clones; they must no longer
    // reach this station.
    if (followState) followState->station = nullptr;
    assignRetained(followListener, static_cast<engine::TouchOneByOneListener*>(nullptr));
}

bool CakeClassifyLayer::init() {
    BasicLayer::init(false);
    initData();
    initFollowLis();
    initView();
    return true;
}

void CakeClassifyLayer::initData() {
    curStep = 0;
    cupNode = nullptr;
    bowlNode = nullptr;
    bowlProp = nullptr;
    currentProp = nullptr;
    cupInsideSp = nullptr;
    cupOutsideSp = nullptr;
    targetDlg = nullptr;
    isTargetMode = false;
    finished = false;
    usedMap.clear();
    for (int tag = bowlPropTag; tag <= lastPropTag; ++tag) usedMap[tag] = false;
}

void CakeClassifyLayer::initView() {
    const float width = engine::Director::getInstance()->getWinSize().width;
    nextBtn = addArrow(width - arrowSideInset, true, &CakeClassifyLayer::next_callBack);
    preBtn = addArrow(arrowSideInset, false, &CakeClassifyLayer::pre_callBack);
}

MySprite* CakeClassifyLayer::addArrow(float x, bool flipped, void (CakeClassifyLayer::*callBack)(engine::Node*)) {
    // Called through the member pointer, the station's own override runs.
    MySprite* arrow =
        MySprite::create(kArrowPicture, [this, callBack](engine::Node* sender) { (this->*callBack)(sender); });
    arrow->setFlippedX(flipped);
    arrow->setPosition(x, arrowHeight);
    arrow->setVisible(false);
    addChild(arrow, arrowZOrder);
    return arrow;
}

void CakeClassifyLayer::initFollowLis() {
    if (!followState) followState = std::make_shared<FollowState>();
    followState->station = this;
    std::shared_ptr<const FollowState> state = followState;
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [state](engine::Touch* touch, engine::Event* event) {
        return followTouchBegan(*state, touch, event);
    };
    listener->onTouchMoved = [state](engine::Touch* touch, engine::Event* event) {
        followTouchMoved(*state, touch, event);
    };
    // No ended handler: the topping stays where it is let go.
    assignRetained(followListener, listener);
}

bool CakeClassifyLayer::followTouchBegan(const FollowState& state, engine::Touch* touch, engine::Event* event) {
    if (!state.station || state.station->finished) return false;
    engine::Node* topping = event->getCurrentTarget();
    if (!topping) return false;
    const engine::Point local = topping->convertToNodeSpace(touch->getLocation());
    const engine::Size& size = topping->getContentSize();
    return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

void CakeClassifyLayer::followTouchMoved(const FollowState& state, engine::Touch* touch, engine::Event* event) {
    if (state.station) {
        if (engine::Node* hint = state.station->getChildByName(slideTipName)) hint->setVisible(false);
    }
    engine::Node* topping = event->getCurrentTarget();
    if (topping) topping->setPosition(topping->getPosition() + touch->getDelta());
}

void CakeClassifyLayer::addFollowListener(engine::Node* topping) {
    if (!topping || !followListener) return;
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        followListener->clone(), topping);
}

void CakeClassifyLayer::next_callBack(engine::Node*) {}

void CakeClassifyLayer::pre_callBack(engine::Node*) {}

void CakeClassifyLayer::toPaperCup(engine::Node*, SelProp*) {}

void CakeClassifyLayer::selPropToAimPosCallBack(bool) {}

void CakeClassifyLayer::selPropToOriginPosCallBack() {}

void CakeClassifyLayer::setTargetDlg(TargetDlg* card) {
    if (!card || !card->getParent()) return;
    targetDlg = card;
    moveNodeToParent(card, this);
}

bool CakeClassifyLayer::getIsTargetMode() const { return isTargetMode; }
void CakeClassifyLayer::setIsTargetMode(bool targetMode) { isTargetMode = targetMode; }
engine::Node* CakeClassifyLayer::getCupNode() const { return cupNode; }
void CakeClassifyLayer::setCupNode(engine::Node* node) { cupNode = node; }
int CakeClassifyLayer::getCurStep() const { return curStep; }
void CakeClassifyLayer::setCurStep(int step) { curStep = step; }
engine::Node* CakeClassifyLayer::getUpCupNode() const { return nullptr; }
void CakeClassifyLayer::setUpCupNode(engine::Node*) {}

bool CakeClassifyLayer::takeOverBowl(engine::Node* newBowlNode, SelProp* newBowlProp) {
    const bool nodeHasParent = newBowlNode && newBowlNode->getParent();
    const bool propHasParent = newBowlProp && newBowlProp->getParent();
    if (!nodeHasParent && !propHasParent) return false;
    bowlNode = newBowlNode;
    bowlProp = newBowlProp;
    if (bowlNode) moveNodeToParent(bowlNode, this);
    if (bowlProp) {
        moveNodeToParent(bowlProp, this);
        bindPropCallBacks(bowlProp);
    }
    return true;
}

void CakeClassifyLayer::bindPropCallBacks(SelProp* prop) {
    if (!prop) return;
    // Bound through the virtual operations, so the station's own overrides run.
    prop->setToAimPosCallBack([this](bool arrived) { selPropToAimPosCallBack(arrived); });
    prop->setToOriginPosCallBack([this] { selPropToOriginPosCallBack(); });
}

void CakeClassifyLayer::showSlideTip() {
    GameData* data = GameData::getInstance();
    const int kind = data->getLastPlayCake();
    if (data->getHaveTip(kind)) return;
    // Stored before anything shows, so the hint comes once per kind whatever happens next.
    data->setHaveTip(kind, true);
    if (getChildByName(slideTipName)) return;

    engine::Sprite* hand = createSp(kSlideHandPicture);
    const engine::Point centre = vec2Creater(0, 0);
    hand->setPosition(centre);
    hand->setName(slideTipName);
    addChild(hand);
    hand->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kSlideHandSeconds, kSlideHandStroke),
                                 engine::CallFunction::create([hand, centre] { hand->setPosition(centre); }),
                                 engine::Delay::create(kSlideHandPause))));
}

void CakeClassifyLayer::nextBtnTipAct() {
    if (!nextBtn) return;
    nextBtn->stopAllActions();
    nextBtn->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::Delay::create(kPulseDelay), engine::ScaleTo::create(kPulseSeconds, kPulseScale),
        engine::ScaleTo::create(kPulseSeconds, 1.0f))));
}

void CakeClassifyLayer::stopNextBtnTipAct() {
    if (!nextBtn) return;
    nextBtn->stopAllActions();
    nextBtn->setScale(1.0f);
}

MySprite* CakeClassifyLayer::addPhotoBtn() {
    MySprite* button = MySprite::create(kPhotoBtnPicture, [this](engine::Node*) { openCameraDlg(); });
    // The shutter plays instead of the click.
    button->setEndablePlayDefaultSound(false);
    button->setPosition(vec2Creater(kPhotoBtnOffset.x, kPhotoBtnOffset.y));
    addChild(button);
    return button;
}

void CakeClassifyLayer::openCameraDlg() {
    // A second finger on the photo button would otherwise open a second dialog, without a cake.
    if (cameraDlgOpen) return;
    engine::Scene* scene = runningScene();
    if (!scene) return;
    CameraDlg* dialog = CameraDlg::create(cupNode);
    scene->addChild(dialog, CameraDlg::dialogZOrder);
    // The dialog lives in the scene, not in the station; it keeps the station alive until it
    // has handed the cake back.
    engine::Retained<CakeClassifyLayer> self(this);
    dialog->setCakeCloseCallBack([self](engine::Node* cake) { self->cameraClose_callBack(cake); });
    cupNode = nullptr;
    cameraDlgOpen = true;
    Audio::getInstance()->playEffect(shutterSound, false);
}

void CakeClassifyLayer::showFinishDlg(engine::Node* targetCake, float similarity, int cakeKind) {
    engine::Scene* scene = runningScene();
    if (!scene) return;
    scene->addChild(FinishDlg::create(cupNode, targetCake, similarity, cakeKind), FinishDlg::dialogZOrder);
    cupNode = nullptr;
}

void CakeClassifyLayer::cameraClose_callBack(engine::Node* cake) {
    cameraDlgOpen = false;
    // A dialog that held no cake has nothing to give back.
    if (cake) {
        cupNode = cake;
        // Back at the default z, under the station's trays and arrows, not at the dialog's.
        moveNodeToParent(cake, this, 0);
        std::optional<engine::Point> marker = centerMarkerWorldAtOrigin(cake);
        if (marker) cake->setPositionX(engine::Director::getInstance()->getWinSize().width / 2 - marker->x);
    }
    CPlatformDelegate::getInstance()->doShowInterstitialAd();
}

bool CakeClassifyLayer::isPropUsed(int tag) const {
    auto found = usedMap.find(tag);
    return found != usedMap.end() && found->second;
}

void CakeClassifyLayer::setPropUsed(int tag, bool used) {
    auto found = usedMap.find(tag);
    if (found != usedMap.end()) found->second = used;
}
