#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PaperStationTest.h"
#include "cakes/TargetDlg.h"

namespace cakes_test {
namespace {

using engine::Point;

// One whole paper-cup cake under the paper-cup controller, from the first ingredient to the last
// dialog, by touches and stepped time alone.
class PaperCakeLayerRunTest : public PaperStationTest {
protected:
    // The batter station's whole work with colour 0, up to the hand-over by its next arrow.
    void mixBatter() {
        finishStageZero();
        addIngredient(sugarIcon());
        tap(paletteIcon());
        advance(0.5f);
        engine::Node* swatch = dough()->getColorPopLayer()->getScView()->getChildByTag(0);
        addIngredient(worldOf(swatch));
        closePalette();
        stir(handWhiskIcon(), 5);
        liftFinger();
        advance(1.5f);
        tap(nextArrow);
        tick(0);
    }
    // Opens a topping's tray, drags item 0 onto the cake, lets it settle and closes the tray.
    void toppingFrom(int topping, float settleSeconds) {
        PropPopLayer* tray = openTray(topping);
        dragToCake(popItemAt(tray, 0), settleSeconds);
        closeTray(tray);
    }
    // The batter colour every run mixes: colour 0 at full strength.
    static engine::Colour4F mixedColour() { return engine::Colour4F(GameData::getInstance()->colors.at(0)); }
    // The batter station, the pour and the oven: the station stands at step 3.
    void bakeACup() {
        mixBatter();
        ASSERT_NE(station(), nullptr);
        EXPECT_EQ(dough(), nullptr);
        EXPECT_EQ(station()->getCurStep(), PaperCakeLayer::stepPour);
        pourBatter();
        next();
        EXPECT_NE(oven(), nullptr);
        bake();
        ASSERT_EQ(station()->getCurStep(), PaperCakeLayer::stepDecorate);
    }
};

TEST_F(PaperCakeLayerRunTest, AFreeCakeEndsInThePhotoDialogWithEverythingThePlayerPlaced) {
    addPaper(false);
    bakeACup();
    dragToCake(centreOf(decorationItem(0)));
    next();
    ASSERT_EQ(station()->getCurStep(), PaperCakeLayer::stepTopping);
    toppingFrom(PaperCakeLayer::toppingSugar, 3.5f);
    toppingFrom(PaperCakeLayer::toppingCream, 1.5f);
    toppingFrom(PaperCakeLayer::toppingCandy, 3.0f);
    toppingFrom(PaperCakeLayer::toppingFruit, 1.0f);
    engine::Node* cake = cup();
    next();

    EXPECT_TRUE(station()->getIsFinished());
    EXPECT_TRUE(dialogsOf<FinishDlg>().empty());
    EXPECT_FALSE(station()->getNextBtn()->isVisible());
    EXPECT_FALSE(station()->getPreBtn()->isVisible());
    EXPECT_FALSE(station()->getPaperDecorateLayer()->isVisible());
    ASSERT_NE(station()->getPhotoBtn(), nullptr);
    EXPECT_EQ(worldOf(station()->getPhotoBtn()), photoButton);
    tap(photoButton);
    std::vector<CameraDlg*> dialogs = dialogsOf<CameraDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cake);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 200);
    EXPECT_EQ(effectStarts("audio/paizhao.wav"), 1u);
    for (const char* topping : {PaperCakeLayer::decorateName, PaperCakeLayer::sugarName, PaperCakeLayer::creamName,
                                PaperCakeLayer::candyName, PaperCakeLayer::fruitName})
        EXPECT_NE(cake->getChildByName("cupOutsideSp")->getChildByName(topping), nullptr) << topping;

    PaperTargetData made;
    const engine::Colour4F colour = mixedColour();
    made.color = {colour.r, colour.g, colour.b, 1};
    made.cup = made.decorate = made.cream = made.candy = made.sugar = made.fruit = 0;
    EXPECT_EQ(station()->getCurTargetData(), made);
    EXPECT_EQ(station()->getAimTargetData(), PaperTargetData()) << "free mode keeps the fresh record as its aim";
    EXPECT_EQ(station()->getTargetDlg(), nullptr);

    // Closing the dialog puts the cake back, centred across the screen by its marker, and the
    // button can be used again.
    dialogs[0]->closeBtnCallBack(nullptr);
    tick(0);
    EXPECT_EQ(station()->getCupNode(), cake);
    engine::Node* marker = cake->getChildByName("centerNode");
    EXPECT_NEAR(worldOf(marker).x, 360, 0.01f);
    advance(1.0f);
    tap(photoButton);
    EXPECT_EQ(dialogsOf<CameraDlg>().size(), 1u);
}

TEST_F(PaperCakeLayerRunTest, AnOrderEndsInTheResultDialogWithTheOrdersPictureAndTheScore) {
    addPaper(true);
    const PaperTargetData order = paper->getTargetData();
    bakeACup();
    auto* card = station()->getTargetDlg();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), station());
    EXPECT_EQ(card->getLocalZOrder(), 98);
    engine::Node* orderCake = card->getTargetCake();
    ASSERT_NE(orderCake, nullptr);
    EXPECT_EQ(station()->getAimTargetData(), order);

    dragToCake(centreOf(decorationItem(0)));
    next();
    toppingFrom(PaperCakeLayer::toppingCream, 1.5f);
    engine::Node* cake = cup();
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    next();

    PaperTargetData made;
    const engine::Colour4F colour = mixedColour();
    made.color = {colour.r, colour.g, colour.b, 1};
    made.cup = made.decorate = made.cream = 0;
    EXPECT_EQ(station()->getCurTargetData(), made);

    // One point each for the colour (red, green and blue within 0.01), the cup, the decoration
    // and each topping family that is the same (nothing on both sides matches), out of seven.
    const auto close = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    int points =
        close(made.color.r, order.color.r) && close(made.color.g, order.color.g) && close(made.color.b, order.color.b);
    for (auto [mine, ordered] :
         {std::pair{made.cup, order.cup}, std::pair{made.decorate, order.decorate}, std::pair{made.cream, order.cream},
          std::pair{made.candy, order.candy}, std::pair{made.sugar, order.sugar}, std::pair{made.fruit, order.fruit}})
        points += mine == ordered;
    EXPECT_FLOAT_EQ(station()->getSimilarity(), points / 7.0f);

    std::vector<FinishDlg*> dialogs = dialogsOf<FinishDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 200);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cake);
    EXPECT_EQ(dialogs[0]->getTargetNode(), orderCake);
    EXPECT_FLOAT_EQ(dialogs[0]->getSimility(), 0.5f + 0.5f * points / 7.0f);
    EXPECT_EQ(station()->getCupNode(), nullptr) << "the dialog holds the cake";
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), coinsBefore + dialogs[0]->getRewardCoins());
    EXPECT_GT(dialogs[0]->getRewardCoins(), 0);
    EXPECT_EQ(station()->getPhotoBtn(), nullptr);
}

}  // namespace
}  // namespace cakes_test
