#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MarryStationTest.h"
#include "cakes/TargetDlg.h"

namespace cakes_test {
namespace {

using engine::Point;

// One whole wedding cake under the wedding controller, from the first ingredient to the last
// dialog, by touches and stepped time alone.
class MarryCakeLayerRunTest : public MarryStationTest {
protected:
    // The batter station's whole work with colour 0, up to the hand-over by its next arrow.
    void mixBatter() {
        finishStageZero();
        finishStageOne();
        tap(nextArrow);
        tick(0);
    }
    // The batter station, both pours and the oven: the station stands at step 3. The colour the
    // batter gave the cake is kept.
    void bakeTheTiers() {
        mixBatter();
        ASSERT_NE(station(), nullptr);
        EXPECT_EQ(dough(), nullptr);
        ASSERT_EQ(station()->getCurStep(), MarryCakeLayer::stepPour);
        auto* batter = bowl()->getChildByName<ShaderSprite>("niunaiSp");
        ASSERT_NE(batter, nullptr);
        poured = batter->getBlendC4f();
        poured.a = 1;
        pour();
        EXPECT_EQ(oven(), nullptr) << "one pour is not enough";
        pour();
        EXPECT_NE(oven(), nullptr);
        bake();
        ASSERT_EQ(station()->getCurStep(), MarryCakeLayer::stepLowerCream);
    }
    // Takes cream i from its page of the tray (the tray starts each tier on its first page).
    void creamFromTray(int index) {
        if (index >= PropLayer::itemsPerPage) {
            tapNode(station()->getCreamLayer()->getRightBtn());
            advance(0.6f);
        }
        placeCream(index);
    }
    // Both creams and the decoration, each followed by the next arrow; the last one finishes.
    void decorate(int cream, int upCream, int decoration) {
        creamFromTray(cream);
        next();
        creamFromTray(upCream);
        next();
        placeDecoration(decoration);
        next();
    }

    engine::Colour4F poured;
};

TEST_F(MarryCakeLayerRunTest, AFreeCakeEndsInThePhotoDialogWithWhatThePlayerPlaced) {
    addWedding(false);
    bakeTheTiers();
    engine::Node* cakeNode = cake();
    decorate(0, 0, 0);

    EXPECT_TRUE(station()->getIsFinished());
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepFinished);
    EXPECT_TRUE(dialogsOf<FinishDlg>().empty());
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    EXPECT_FALSE(station()->getPreBtn()->isVisible());
    EXPECT_FALSE(station()->getDecorateLayer()->isVisible());
    MarryTargetData made;
    made.color = poured;
    made.cream = made.upCream = made.decorate = 0;
    EXPECT_EQ(station()->getCurTargetData(), made);
    EXPECT_EQ(station()->getAimTargetData(), MarryTargetData()) << "free mode keeps the fresh record as its aim";
    EXPECT_EQ(station()->getTargetDlg(), nullptr);
    for (const char* piece : {"naiyouSp", "upNaiyouSp", "zhuangshiSp", "upCakeSp"})
        EXPECT_NE(cakeNode->getChildByName(piece), nullptr) << piece;

    // The placed decoration no longer slides.
    engine::Node* decoration = cakeNode->getChildByName("zhuangshiSp");
    const Point placed = worldOf(decoration);
    drag(placed, placed + Point(40, 0));
    EXPECT_TRUE(worldOf(decoration).near(placed, 0.01f));

    engine::Node* photoButton = station()->getPhotoBtn();
    ASSERT_NE(photoButton, nullptr);
    EXPECT_TRUE(worldOf(photoButton).near(offset({0, -500}), 0.01f));
    tapNode(photoButton);
    std::vector<CameraDlg*> dialogs = dialogsOf<CameraDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cakeNode);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 200);
    EXPECT_EQ(station()->getCupNode(), nullptr);
    EXPECT_EQ(effectStarts("audio/paizhao.wav"), 1u);

    // Closing the dialog gives the cake back, centred across the screen; the button works again.
    dialogs[0]->closeBtnCallBack(nullptr);
    tick(0);
    EXPECT_EQ(station()->getCupNode(), cakeNode);
    EXPECT_NEAR(worldOf(cakeNode->getChildByName("centerNode")).x, windowWidth() / 2, 0.01f);
    advance(1.0f);
    tapNode(photoButton);
    EXPECT_EQ(dialogsOf<CameraDlg>().size(), 1u);
    EXPECT_EQ(effectStarts("audio/paizhao.wav"), 2u);
}

TEST_F(MarryCakeLayerRunTest, AnOrderEndsInTheResultDialogWithTheOrdersPictureAndTheScore) {
    // Everything owned, so that the order may ask for any cream: the fixture's seed draws sheer
    // creams on both tiers, the upper one on the tray's second page.
    GameData* data = GameData::getInstance();
    for (int index = 0; index < MarryCakeLayer::creamCount; ++index) data->setMarryCreamUnLock(index, true);
    for (int index = 0; index < MarryCakeLayer::decorateCount; ++index) data->setMarryDecorateUnLock(index, true);
    addWedding(true);
    const MarryTargetData order = wedding->getTargetData();
    bakeTheTiers();
    TargetDlg* card = station()->getTargetDlg();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), station());
    EXPECT_EQ(card->getLocalZOrder(), 98);
    engine::Node* orderCake = card->getTargetCake();
    ASSERT_NE(orderCake, nullptr);
    EXPECT_EQ(station()->getAimTargetData(), order);

    engine::Node* cakeNode = cake();
    const int coinsBefore = data->getCoinNum();
    decorate(order.cream, order.upCream, order.decorate);

    MarryTargetData made;
    made.color = poured;
    made.cream = order.cream;
    made.upCream = order.upCream;
    made.decorate = order.decorate;
    EXPECT_EQ(station()->getCurTargetData(), made);
    // Three points for the creams and the decoration; the colour's point is given unless the
    // order has cream 3 or 4 on a tier, when red, green and blue must lie within 0.01.
    const auto close = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    const bool sheer = order.cream == 3 || order.cream == 4 || order.upCream == 3 || order.upCream == 4;
    const bool sameColour =
        close(poured.r, order.color.r) && close(poured.g, order.color.g) && close(poured.b, order.color.b);
    const float score = (3 + (!sheer || sameColour)) / 4.0f;
    EXPECT_FLOAT_EQ(station()->getSimilarity(), score);

    std::vector<FinishDlg*> dialogs = dialogsOf<FinishDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 200);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cakeNode);
    EXPECT_EQ(dialogs[0]->getTargetNode(), orderCake);
    EXPECT_FLOAT_EQ(cakeNode->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(orderCake->getScale(), 0.6f);
    EXPECT_FLOAT_EQ(dialogs[0]->getSimility(), 0.5f + 0.5f * score);
    EXPECT_EQ(station()->getCupNode(), nullptr) << "the dialog holds the cake";
    EXPECT_GT(dialogs[0]->getRewardCoins(), 0);
    EXPECT_EQ(data->getCoinNum(), coinsBefore + dialogs[0]->getRewardCoins());
    EXPECT_EQ(station()->getPhotoBtn(), nullptr);
    EXPECT_EQ(station()->getCurStep(), MarryCakeLayer::stepFinished);
}

}  // namespace
}  // namespace cakes_test
