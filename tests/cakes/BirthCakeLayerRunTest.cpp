#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "BirthCakeLayerTest.h"
#include "cakes/TargetDlg.h"

namespace cakes_test {
namespace {

using engine::Point;

// Where a candle is let go on the cake.
const Point kCandleSpot{330, 820};

// One whole birthday cake under the birthday controller, from the first ingredient to the last
// dialog, by touches and stepped time alone.
class BirthCakeLayerRunTest : public BirthCakeLayerTest {
protected:
    // The batter station's whole work, up to the hand-over by its next arrow.
    void mixBatter() {
        finishStageZero();
        finishBatter(0);
        tap(nextArrow);
        tick(0);
    }
    // Opens a tray, drags item 0 onto the cake and closes the tray again.
    void decorateFrom(int kind, float settleSeconds = 1.5f) {
        PropPopLayer* tray = openTray(kind);
        dragToCake(popItemAt(tray, 0), settleSeconds);
        closeTray(tray);
    }
    void placeCandle(Point at) {
        PropPopLayer* tray = openTray(1);
        const Point from = popItemAt(tray, 0);
        touchDown(from);
        touchMove(at);
        touchUp(at);
        advance(0.5f);
        closeTray(tray);
    }
    // The batter colour every run mixes: colour 0 at full strength.
    static engine::Colour4F mixedColour() { return engine::Colour4F(GameData::getInstance()->colors.at(0)); }
};

TEST_F(BirthCakeLayerRunTest, AFreeCakeEndsInThePhotoDialogWithEverythingThePlayerPlaced) {
    addBirthday(false);
    mixBatter();
    ASSERT_NE(station(), nullptr);
    EXPECT_EQ(birthday->getDoughLayer(), nullptr);
    EXPECT_EQ(station()->getCurStep(), BirthCakeLayer::stepPour);

    pourBatter();
    EXPECT_NE(birthday->getOvenLayer(), nullptr);
    bake();
    cutWith(smallKnife);
    ASSERT_EQ(station()->getCurStep(), BirthCakeLayer::stepFruit);
    walkToDecorateStep();
    ASSERT_EQ(station()->getCurStep(), BirthCakeLayer::stepDecorate);
    decorateFrom(0);
    placeCandle(kCandleSpot);
    placeCandle(kCandleSpot + Point(50, 10));
    decorateFrom(2, 3.0f);
    decorateFrom(3);
    engine::Node* cake = cup();
    next();

    EXPECT_TRUE(station()->getIsFinished());
    EXPECT_TRUE(dialogsOf<FinishDlg>().empty());
    tap(photoButton);
    std::vector<CameraDlg*> dialogs = dialogsOf<CameraDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cake);
    for (const char* topping : {"shuiguoSp", "naiyouSp", "re_shuiguoSp", "re_naiyouSp", "zhuangshiSp", "candySp",
                                "hengfuSp", "upCakeSp", "baseSp", "centerNode"})
        EXPECT_NE(cake->getChildByName(topping), nullptr) << topping;

    BirthTargetData expected;
    const engine::Colour4F colour = mixedColour();
    expected.color = {colour.r, colour.g, colour.b, 1};
    expected.fruit = expected.cream = expected.upFruit = expected.upCream = 0;
    expected.decorate = 0;
    expected.candles = {0};
    expected.candy = 0;
    expected.hengfu = 0;
    EXPECT_EQ(station()->getCurTargetData(), expected);
    EXPECT_EQ(birthday->getOvenLayer(), nullptr);
    EXPECT_EQ(stationsBuilt(), 1);

    dialogs[0]->closeBtnCallBack(nullptr);
    tick(0);
    EXPECT_EQ(station()->getCupNode(), cake);
}

TEST_F(BirthCakeLayerRunTest, AnOrderEndsInTheResultDialogWithTheOrdersPictureAndTheScore) {
    BirthTargetData order;
    const engine::Colour4F colour = mixedColour();
    order.color = {colour.r, colour.g, colour.b, 1};
    order.fruit = 0;
    order.cream = 1;
    order.upFruit = 0;
    order.upCream = 0;
    order.candles = {0, 2};
    order.hengfu = 0;
    // The big knife was bought in an earlier game.
    GameData::getInstance()->setBigKnifeUnLock(true);
    addBirthday(true, order);
    TargetDlg* targetCard = birthday->getTargetDlg();
    ASSERT_NE(targetCard, nullptr);
    engine::Node* orderPicture = targetCard->getTargetCake();
    ASSERT_NE(orderPicture, nullptr);
    mixBatter();
    ASSERT_NE(station(), nullptr);
    EXPECT_EQ(station()->getTargetDlg(), targetCard);
    EXPECT_EQ(targetCard->getTargetCake(), orderPicture);

    pourBatter();
    bake();
    cutWith(bigKnife);
    walkToDecorateStep();
    placeCandle(kCandleSpot);
    decorateFrom(3);
    engine::Node* cake = cup();
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    next();

    BirthTargetData made;
    made.color = order.color;
    made.fruit = made.cream = made.upFruit = made.upCream = 0;
    made.candles = {0};
    made.hengfu = 0;
    EXPECT_EQ(station()->getCurTargetData(), made);
    // Colour, fruit, both upper toppings, no decoration, no candy and the banner match; the
    // lower cream and the candles do not.
    const float score = 7 / 9.0f;
    EXPECT_FLOAT_EQ(station()->getSimilarity(), score);

    std::vector<FinishDlg*> dialogs = dialogsOf<FinishDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cake);
    EXPECT_EQ(dialogs[0]->getTargetNode(), orderPicture);
    EXPECT_FLOAT_EQ(cake->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(orderPicture->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(dialogs[0]->getSimility(), FinishDlg::displayedSimility(score));
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), coinsBefore + FinishDlg::rewardFor(1, score));
    EXPECT_EQ(station()->getCupNode(), nullptr);
    EXPECT_TRUE(dialogsOf<CameraDlg>().empty());
}

}  // namespace
}  // namespace cakes_test
