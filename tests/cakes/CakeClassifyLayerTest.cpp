#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cakes/CakeClassifyLayer.h"
#include "cakes/TargetDlg.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/EventListener.h"
#include "engine/store/SettingsStore.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "kit/CameraDlg.h"
#include "kit/DialogFixture.h"
#include "kit/FinishDlg.h"
#include "kit/SelProp.h"
#include "support/EngineFixture.h"
#include "support/PictureFixtures.h"

namespace {

using dialog_test::kArrowSize;
using dialog_test::kToppingSize;
using dialog_test::makeCake;
using dialog_test::markerWorld;
using engine::Point;

// The station's arrows stand 120 from the window's sides, 310 up; the photo button 500 below
// the window's centre.
const Point kNextArrow{720 - 120, 310};
const Point kPreArrow{120, 310};
const Point kPhotoBtn{360, 640 - 500};
// The photo dialog's close button.
const Point kCameraCloseBtn{360 + 204, 640 - 508};
// Where the test station's cup stands and where its centre marker lies in it.
const Point kCupPosition{300, 400};
const Point kCupCentre{80, 60};
// The prop kind the test station places, and the step after which it is finished.
constexpr int kToppingTag = 110;
constexpr int kLastStep = 4;

// A small decorating station on the base, as the game's stations use it: the hand-over builds
// a cup with a centre marker, a prop that reaches its aim leaves a topping on the cup that can
// be slid about, the next arrow counts the steps up to the last one, which finishes the cake
// with the photo button in free mode or the result dialog against an order. What the base
// calls of it is written to a journal.
class TestDecoratingStation : public CakeClassifyLayer {
public:
    static TestDecoratingStation* create(bool targetMode = false) {
        auto* station = new TestDecoratingStation();
        station->init();
        station->autorelease();
        station->setIsTargetMode(targetMode);
        return station;
    }

    void next_callBack(engine::Node* arrow) override {
        journal.push_back(arrow == nextBtn ? "next" : "next from elsewhere");
        if (currentProp) return;
        const int old = curStep++;
        if (old == kLastStep) finish();
        stopNextBtnTipAct();
    }

    void pre_callBack(engine::Node* arrow) override {
        journal.push_back(arrow == preBtn ? "pre" : "pre from elsewhere");
        --curStep;
    }

    void toPaperCup(engine::Node* bowl, SelProp* prop) override {
        journal.push_back("toPaperCup");
        if (!takeOverBowl(bowl, prop)) return;
        cupNode = dialog_test::makeCake(this, kCupCentre);
        cupNode->setPosition(kCupPosition);
    }

    void selPropToAimPosCallBack(bool arrived) override {
        journal.push_back(arrived ? "toAim" : "toAim false");
        if (!currentProp) return;
        setPropUsed(currentProp->getTag(), true);
        placeTopping({40, 40});
        currentProp->toOriginPos();
    }

    void selPropToOriginPosCallBack() override {
        journal.push_back("toOrigin");
        if (!currentProp) return;
        currentProp->removeFromParent();
        currentProp = nullptr;
        if (isPropUsed(kToppingTag)) {
            nextBtn->setVisible(true);
            nextBtnTipAct();
        }
    }

    // Takes out a topping prop that flies to its aim, as an item handler would.
    SelProp* takeProp(Point from, Point aim) {
        currentProp = SelProp::create("#topping.png");
        currentProp->setTag(kToppingTag);
        currentProp->setPosition(from);
        currentProp->setOrginPos(from);
        currentProp->setAimWorldPos(aim);
        bindPropCallBacks(currentProp);
        addChild(currentProp, 100);
        return currentProp;
    }

    // A topping left on the cup at a point of the cup, which the player may slide about.
    engine::Sprite* placeTopping(Point onCup) {
        engine::Sprite* topping = engine::Sprite::createWithSpriteFrameName("topping.png");
        topping->setPosition(onCup);
        cupNode->addChild(topping);
        addFollowListener(topping);
        showSlideTip();
        toppings.push_back(topping);
        return topping;
    }

    // What the target card would give the station at the finish.
    engine::Node* targetCake = nullptr;
    MySprite* photoBtn = nullptr;
    std::vector<engine::Sprite*> toppings;
    std::vector<std::string> journal;

private:
    TestDecoratingStation() = default;

    void finish() {
        finished = true;
        if (isTargetMode) {
            showFinishDlg(targetCake, 0.5f, 1);
        } else {
            photoBtn = addPhotoBtn();
            nextBtn->setVisible(false);
            preBtn->setVisible(false);
        }
    }
};

class CakeClassifyLayerTest : public dialog_test::DialogFixture {
protected:
    void SetUp() override {
        DialogFixture::SetUp();
        controller = engine::Node::create();
        scene->addChild(controller, 20);
    }

    // A station added to the controller as the controllers add it, after the hand-over of a
    // bowl from the batter station, at the pour step.
    TestDecoratingStation* handOver(bool targetMode = false) {
        TestDecoratingStation* station = TestDecoratingStation::create(targetMode);
        controller->addChild(station, 21);
        bowlNode = engine::Node::create();
        bowlProp = SelProp::create("#topping.png");
        bowlProp->setTag(CakeClassifyLayer::bowlPropTag);
        controller->addChild(bowlNode);
        controller->addChild(bowlProp);
        station->toPaperCup(bowlNode, bowlProp);
        station->setCurStep(2);
        return station;
    }

    // Walks the station to its last step and finishes the cake with the next arrow.
    void finish(TestDecoratingStation* station) {
        station->setCurStep(kLastStep);
        station->getNextBtn()->setVisible(true);
        tap(kNextArrow);
        ASSERT_TRUE(station->getIsFinished());
    }

    std::size_t cameraDialogs() const {
        std::size_t count = 0;
        for (engine::Node* child : scene->getChildren()) count += dynamic_cast<CameraDlg*>(child) ? 1 : 0;
        return count;
    }

    CameraDlg* cameraDialog() const {
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<CameraDlg*>(child)) return dialog;
        return nullptr;
    }

    // The world position of the centre of a node's content.
    static Point centreOf(engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    engine::Node* controller = nullptr;
    engine::Node* bowlNode = nullptr;
    SelProp* bowlProp = nullptr;
};

TEST_F(CakeClassifyLayerTest, StartsClearedWithBothArrowsHidden) {
    TestDecoratingStation* station = TestDecoratingStation::create();
    controller->addChild(station, 21);
    EXPECT_EQ(station->getCurStep(), 0);
    EXPECT_FALSE(station->getIsTargetMode());
    EXPECT_FALSE(station->getIsFinished());
    EXPECT_EQ(station->getCupNode(), nullptr);
    EXPECT_EQ(station->getTargetDlg(), nullptr);
    EXPECT_EQ(station->getCurrentProp(), nullptr);
    EXPECT_FALSE(station->getIsDialog());
    for (int tag = 109; tag <= 138; ++tag) EXPECT_FALSE(station->isPropUsed(tag)) << tag;

    MySprite* next = station->getNextBtn();
    MySprite* pre = station->getPreBtn();
    ASSERT_NE(next, nullptr);
    ASSERT_NE(pre, nullptr);
    EXPECT_EQ(next->getPosition(), kNextArrow);
    EXPECT_EQ(pre->getPosition(), kPreArrow);
    EXPECT_TRUE(next->isFlippedX());
    EXPECT_FALSE(pre->isFlippedX());
    EXPECT_FALSE(next->isVisible());
    EXPECT_FALSE(pre->isVisible());
    EXPECT_EQ(next->getLocalZOrder(), 100);
    EXPECT_EQ(pre->getLocalZOrder(), 100);
    EXPECT_EQ(next->getContentSize(), kArrowSize);
}

TEST_F(CakeClassifyLayerTest, TheUsedRecordCoversTheKinds109To138Only) {
    TestDecoratingStation* station = TestDecoratingStation::create();
    station->setPropUsed(138, true);
    station->setPropUsed(139, true);
    station->setPropUsed(108, true);
    EXPECT_TRUE(station->isPropUsed(138));
    EXPECT_FALSE(station->isPropUsed(139));
    EXPECT_FALSE(station->isPropUsed(108));
    station->initData();
    EXPECT_FALSE(station->isPropUsed(138));
}

TEST_F(CakeClassifyLayerTest, TheArrowsCallTheStationsOwnStepsAndCountTheSteps) {
    TestDecoratingStation* station = handOver();
    station->getNextBtn()->setVisible(true);
    station->getPreBtn()->setVisible(true);
    tap(kNextArrow);
    tap(kNextArrow);
    EXPECT_EQ(station->getCurStep(), 4);
    tap(kPreArrow);
    EXPECT_EQ(station->getCurStep(), 3);
    EXPECT_EQ(station->journal, (std::vector<std::string>{"toPaperCup", "next", "next", "pre"}));

    // Hidden arrows take no taps.
    station->getPreBtn()->setVisible(false);
    tap(kPreArrow);
    EXPECT_EQ(station->getCurStep(), 3);
}

TEST_F(CakeClassifyLayerTest, TheHandOverMovesTheBowlInAndBindsItsArrivalsToTheStation) {
    TestDecoratingStation* station = handOver();
    EXPECT_EQ(station->getBowlNode(), bowlNode);
    EXPECT_EQ(station->getBowlProp(), bowlProp);
    EXPECT_EQ(bowlNode->getParent(), station);
    EXPECT_EQ(bowlProp->getParent(), station);
    ASSERT_NE(station->getCupNode(), nullptr);
    EXPECT_EQ(station->getCurStep(), 2);

    station->journal.clear();
    bowlProp->getToAimPosCallBack()(true);
    bowlProp->getToOriginPosCallBack()();
    EXPECT_EQ(station->journal, (std::vector<std::string>{"toAim", "toOrigin"}));
}

TEST_F(CakeClassifyLayerTest, AHandOverOfAParentlessBowlDoesNothing) {
    TestDecoratingStation* station = TestDecoratingStation::create();
    controller->addChild(station, 21);
    SelProp* loose = SelProp::create("#topping.png");
    station->toPaperCup(engine::Node::create(), loose);
    EXPECT_EQ(station->getBowlNode(), nullptr);
    EXPECT_EQ(station->getBowlProp(), nullptr);
    EXPECT_EQ(station->getCupNode(), nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
}

// An order card as the order generator builds it, added to the controller at z 98.
TargetDlg* addTargetCard(engine::Node* controller) {
    auto* card = new TargetDlg();
    card->init();
    card->autorelease();
    controller->addChild(card, TargetDlg::cardZOrder);
    return card;
}

TEST_F(CakeClassifyLayerTest, TheTargetCardMovesInKeepingItsZOrderAndItsTap) {
    testing_support::writePng(folder.path() + "img/", "gongzhu_18_1.png", 400, 500);
    TestDecoratingStation* station = handOver(true);
    TargetDlg* card = addTargetCard(controller);
    // The entrance: big for a second, then the shrink to the thumbnail.
    ticks(90);
    ASSERT_FALSE(card->getIsAnimating());

    station->setTargetDlg(card);
    EXPECT_EQ(station->getTargetDlg(), card);
    EXPECT_EQ(card->getParent(), station);
    EXPECT_EQ(card->getLocalZOrder(), TargetDlg::cardZOrder);
    // Moved without clean-up, the thumbnail still answers its tap.
    tap(TargetDlg::thumbnailPosition());
    EXPECT_TRUE(card->getIsAnimating());
    EXPECT_FALSE(card->getCardSprite()->isEnabled());
}

TEST_F(CakeClassifyLayerTest, NoCardOrAParentlessCardLeavesTheSlotEmpty) {
    TestDecoratingStation* station = handOver();
    station->setTargetDlg(nullptr);
    EXPECT_EQ(station->getTargetDlg(), nullptr);
    engine::Retained<TargetDlg> loose(new TargetDlg());
    loose->release();
    loose->init();
    station->setTargetDlg(loose.get());
    EXPECT_EQ(station->getTargetDlg(), nullptr);
    EXPECT_EQ(loose->getParent(), nullptr);
}

TEST_F(CakeClassifyLayerTest, APlacedPropIsRecordedAndTheNextArrowPulsesUntilNext) {
    TestDecoratingStation* station = handOver();
    station->setCurStep(3);
    SelProp* prop = station->takeProp({100, 200}, {400, 500});
    engine::Retained<SelProp> held(prop);
    prop->toAimPos();
    ticks(60);
    EXPECT_TRUE(station->isPropUsed(kToppingTag));
    EXPECT_EQ(station->getCurrentProp(), nullptr);
    EXPECT_EQ(prop->getParent(), nullptr);
    ASSERT_EQ(station->toppings.size(), 1u);
    EXPECT_EQ(station->toppings[0]->getParent(), station->getCupNode());

    MySprite* next = station->getNextBtn();
    EXPECT_TRUE(next->isVisible());
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    // Started again, the pulse replaces the one running: a delay of 0.1 s, then 0.5 s up to
    // 1.2 and 0.5 s back, over and over.
    station->nextBtnTipAct();
    EXPECT_EQ(next->getNumberOfRunningActions(), 1u);
    tick(0.1f);
    tick(0.5f);
    EXPECT_NEAR(next->getScale(), 1.2f, 1e-4f);
    tick(0.5f);
    EXPECT_NEAR(next->getScale(), 1.0f, 1e-4f);
    tick(0.35f);
    EXPECT_GT(next->getScale(), 1.0f);

    tap(kNextArrow);
    EXPECT_EQ(station->getCurStep(), 4);
    EXPECT_EQ(next->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(next->getScale(), 1.0f);
}

TEST_F(CakeClassifyLayerTest, NextIsIgnoredWhileAPropIsOut) {
    TestDecoratingStation* station = handOver();
    station->setCurStep(3);
    station->takeProp({100, 200}, {400, 500});
    station->getNextBtn()->setVisible(true);
    tap(kNextArrow);
    EXPECT_EQ(station->getCurStep(), 3);
}

TEST_F(CakeClassifyLayerTest, APlacedToppingSlidesWithTheFingerAndHidesTheHint) {
    GameData::getInstance()->setLastPlayCake(1);
    TestDecoratingStation* station = handOver();
    engine::Sprite* topping = station->placeTopping({40, 40});
    engine::Node* hint = station->getChildByName(CakeClassifyLayer::slideTipName);
    ASSERT_NE(hint, nullptr);
    EXPECT_TRUE(hint->isVisible());

    const Point start = centreOf(topping);
    drag(start, start + Point(30, -20));
    EXPECT_TRUE(topping->getPosition().near({70, 20}));
    EXPECT_FALSE(hint->isVisible());
    // Let go, the topping stays where it is.
    tick();
    EXPECT_TRUE(topping->getPosition().near({70, 20}));

    // A touch that begins beside the topping leaves it alone.
    const Point beside = centreOf(topping) + Point(kToppingSize.width, 0);
    drag(beside, beside + Point(50, 50));
    EXPECT_TRUE(topping->getPosition().near({70, 20}));
}

TEST_F(CakeClassifyLayerTest, ToppingsCannotBeSlidOnceTheCakeIsFinished) {
    TestDecoratingStation* station = handOver();
    engine::Sprite* topping = station->placeTopping({40, 40});
    finish(station);
    const Point start = centreOf(topping);
    drag(start, start + Point(30, -20));
    EXPECT_EQ(topping->getPosition(), Point(40, 40));
}

TEST_F(CakeClassifyLayerTest, TheSlideHintShowsOncePerKindForTheLifeOfTheInstallation) {
    GameData::getInstance()->setLastPlayCake(2);
    TestDecoratingStation* station = handOver();
    station->placeTopping({10, 10});
    station->placeTopping({60, 60});
    std::size_t hands = 0;
    for (engine::Node* child : station->getChildren())
        hands += child->getName() == CakeClassifyLayer::slideTipName ? 1 : 0;
    EXPECT_EQ(hands, 1u);
    EXPECT_TRUE(engine::SettingsStore::getInstance()->getBoolForKey("cake_2_haveTip"));

    // The hand slides 250 to the right in 0.8 s, jumps back to the centre and waits 0.1 s.
    engine::Node* hand = station->getChildByName(CakeClassifyLayer::slideTipName);
    EXPECT_EQ(hand->getPosition(), vec2Creater(0, 0));
    tick(0.4f);
    EXPECT_TRUE(hand->getPosition().near(vec2Creater(125, 0), 1e-3f));
    tick(0.45f);
    EXPECT_TRUE(hand->getPosition().near(vec2Creater(0, 0)));

    // The next run of the same kind, after a restart, shows no hint; another kind does.
    GameData::destroyInstance();
    controller->removeAllChildren();
    GameData::getInstance()->setLastPlayCake(2);
    TestDecoratingStation* again = handOver();
    again->placeTopping({10, 10});
    EXPECT_EQ(again->getChildByName(CakeClassifyLayer::slideTipName), nullptr);
    GameData::getInstance()->setLastPlayCake(3);
    again->placeTopping({20, 20});
    EXPECT_NE(again->getChildByName(CakeClassifyLayer::slideTipName), nullptr);
}

TEST_F(CakeClassifyLayerTest, TheFreeModeFinishOpensThePhotoDialogWithTheCake) {
    TestDecoratingStation* station = handOver();
    engine::Node* cup = station->getCupNode();
    finish(station);
    ASSERT_NE(station->photoBtn, nullptr);
    EXPECT_EQ(station->photoBtn->getPosition(), kPhotoBtn);
    EXPECT_FALSE(station->photoBtn->getEndablePlayDefaultSound());

    tap(kPhotoBtn);
    CameraDlg* dialog = cameraDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), CameraDlg::dialogZOrder);
    EXPECT_EQ(dialog->getCakeNode(), cup);
    EXPECT_EQ(station->getCupNode(), nullptr);
    EXPECT_TRUE(station->isCameraDlgOpen());
    EXPECT_EQ(effectStarts(CakeClassifyLayer::shutterSound), 1u);
}

TEST_F(CakeClassifyLayerTest, TwoFingersOnThePhotoButtonOpenOneDialog) {
    TestDecoratingStation* station = handOver();
    engine::Node* cup = station->getCupNode();
    finish(station);
    touchDown(kPhotoBtn, 0);
    touchDown(kPhotoBtn + Point(10, 10), 1);
    touchUp(kPhotoBtn, 0);
    touchUp(kPhotoBtn + Point(10, 10), 1);
    EXPECT_EQ(cameraDialogs(), 1u);
    EXPECT_EQ(cameraDialog()->getCakeNode(), cup);
    EXPECT_EQ(effectStarts(CakeClassifyLayer::shutterSound), 1u);

    // The one dialog hands the cake back; later taps open a dialog again.
    hostCalls();
    tap(kCameraCloseBtn);
    tick();
    EXPECT_EQ(cameraDialogs(), 0u);
    EXPECT_EQ(station->getCupNode(), cup);
    EXPECT_FALSE(station->isCameraDlgOpen());
    EXPECT_EQ(countAdverts(hostCalls()), 1);
    tap(kPhotoBtn);
    EXPECT_EQ(cameraDialogs(), 1u);
    EXPECT_EQ(cameraDialog()->getCakeNode(), cup);
}

TEST_F(CakeClassifyLayerTest, TheHandedBackCakeIsCentredAcrossTheScreenByItsMarker) {
    TestDecoratingStation* station = handOver();
    engine::Node* cup = station->getCupNode();
    finish(station);
    tap(kPhotoBtn);
    hostCalls();
    tap(kCameraCloseBtn);
    EXPECT_EQ(cup->getParent(), station);
    // At the default z again, not at the z it had in the dialog.
    EXPECT_EQ(cup->getLocalZOrder(), 0);
    EXPECT_EQ(station->getCupNode(), cup);
    EXPECT_FLOAT_EQ(markerWorld(cup).x, 360.0f);
    EXPECT_FLOAT_EQ(cup->getPositionY(), 0.0f);
    EXPECT_EQ(countAdverts(hostCalls()), 1);
}

TEST_F(CakeClassifyLayerTest, AHandedBackCakeWithoutAMarkerStaysAtTheOrigin) {
    TestDecoratingStation* station = handOver();
    engine::Node* plain = engine::Node::create();
    plain->setPosition(77, 88);
    controller->addChild(plain, 10);
    station->cameraClose_callBack(plain);
    EXPECT_EQ(plain->getParent(), station);
    EXPECT_EQ(plain->getLocalZOrder(), 0);
    EXPECT_EQ(plain->getPosition(), Point(0, 0));
    EXPECT_EQ(station->getCupNode(), plain);
}

TEST_F(CakeClassifyLayerTest, ANullCakeHandedBackIsIgnored) {
    TestDecoratingStation* station = handOver();
    engine::Node* cup = station->getCupNode();
    hostCalls();
    station->cameraClose_callBack(nullptr);
    EXPECT_EQ(station->getCupNode(), cup);
    EXPECT_EQ(cup->getParent(), station);
    EXPECT_EQ(countAdverts(hostCalls()), 1);
}

TEST_F(CakeClassifyLayerTest, TheTargetModeFinishShowsTheResultDialogWithBothCakes) {
    TestDecoratingStation* station = handOver(true);
    engine::Node* cup = station->getCupNode();
    station->targetCake = makeCake(controller, {20, 20});
    finish(station);
    FinishDlg* dialog = nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* found = dynamic_cast<FinishDlg*>(child)) dialog = found;
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->getLocalZOrder(), FinishDlg::dialogZOrder);
    EXPECT_EQ(dialog->getCakeNode(), cup);
    EXPECT_EQ(dialog->getTargetNode(), station->targetCake);
    EXPECT_EQ(station->getCupNode(), nullptr);
    EXPECT_EQ(dialog->getRewardCoins(), 112);
}

TEST_F(CakeClassifyLayerTest, ToppingsThatOutliveTheirStationIgnoreTouches) {
    TestDecoratingStation* station = handOver(true);
    engine::Sprite* topping = station->placeTopping({40, 40});
    station->targetCake = makeCake(controller, {20, 20});
    finish(station);
    // The result dialog holds the cake with its topping; the station goes, as when the next
    // order replaces the controller.
    controller->removeAllChildren();
    tick();
    const Point start = centreOf(topping);
    drag(start, start + Point(30, -20));
    EXPECT_EQ(topping->getPosition(), Point(40, 40));
}

}  // namespace
