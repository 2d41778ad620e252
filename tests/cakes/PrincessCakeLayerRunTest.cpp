#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PrincessStationTest.h"
#include "cakes/TargetDlg.h"

namespace cakes_test {
namespace {

using engine::Point;

// Whole princess cakes under the princess controller, from the first ingredient to the last
// dialog, by touches and stepped time alone.
class PrincessCakeLayerRunTest : public PrincessStationTest {
protected:
    void SetUp() override {
        PrincessStationTest::SetUp();
        unlockEverything();
    }
    // The batter, the pour and the oven, then the head, the cream and, unless -1, the
    // decoration; the next arrow stands on step 5.
    void makeCake(int head, int cream, int decoration) {
        mixBatter();
        ASSERT_NE(princess(), nullptr);
        pourBatter();
        ASSERT_NE(oven(), nullptr);
        bake();
        ASSERT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepHead);
        place(princess()->getPrincessLayer(), head);
        next();
        place(princess()->getCreamLayer(), cream);
        next();
        if (decoration >= 0) place(princess()->getDecorateLayer(), decoration);
        ASSERT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepDecorate);
    }
    static engine::Colour4F pouredColour() {
        engine::Colour4F colour = mixedColour();
        colour.a = 1;
        return colour;
    }
};

TEST_F(PrincessCakeLayerRunTest, AFreeCakeEndsInThePhotoDialogWithEverythingThePlayerPlaced) {
    addPrincess(false);
    makeCake(1, 4, 2);
    engine::Node* cake = this->cake();
    next();

    EXPECT_TRUE(princess()->getIsFinished());
    EXPECT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepFinished);
    EXPECT_TRUE(dialogsOf<FinishDlg>().empty());
    EXPECT_FALSE(princess()->getNextBtn()->isVisible());
    EXPECT_FALSE(princess()->getPreBtn()->isVisible());
    EXPECT_FALSE(princess()->getDecorateLayer()->isVisible());
    ASSERT_NE(princess()->getPhotoBtn(), nullptr);
    EXPECT_EQ(worldOf(princess()->getPhotoBtn()), photoButton);
    for (const char* name :
         {PrincessCakeLayer::headName, PrincessCakeLayer::creamName, PrincessCakeLayer::decorateName})
        EXPECT_NE(cake->getChildByName(name), nullptr) << name;

    PrincessTargetData made;
    made.color = pouredColour();
    made.head = 1;
    made.cream = 4;
    made.decorate = 2;
    EXPECT_EQ(princess()->getCurTargetData(), made);
    EXPECT_EQ(princess()->getAimTargetData(), PrincessTargetData()) << "free mode keeps the fresh record as its aim";
    EXPECT_EQ(princess()->getTargetDlg(), nullptr);

    tap(photoButton);
    std::vector<CameraDlg*> dialogs = dialogsOf<CameraDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cake);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 200);
    EXPECT_EQ(princess()->getCupNode(), nullptr) << "the dialog holds the cake";
    EXPECT_EQ(effectStarts("audio/paizhao.wav"), 1u);

    // Closing the dialog puts the cake back, centred across the screen by its marker, and the
    // button can be used again.
    dialogs[0]->closeBtnCallBack(nullptr);
    tick(0);
    EXPECT_EQ(princess()->getCupNode(), cake);
    EXPECT_NEAR(worldOf(cake->getChildByName("centerNode")).x, 360, 0.01f);
    advance(1.0f);
    tap(photoButton);
    EXPECT_EQ(dialogsOf<CameraDlg>().size(), 1u);
    EXPECT_EQ(effectStarts("audio/paizhao.wav"), 2u);
}

TEST_F(PrincessCakeLayerRunTest, AnOrderEndsInTheResultDialogWithTheOrdersPictureAndTheScore) {
    addPrincess(true);
    const PrincessTargetData order = princessCake->getTargetData();
    // Every head is owned, so the game data's list runs one head past the tray; the order still
    // asks only for a head the tray offers.
    ASSERT_GE(order.head, 0);
    ASSERT_LT(order.head, PrincessCakeLayer::headCount);
    makeCake(order.head, order.cream, order.decorate);
    TargetDlg* card = princess()->getTargetDlg();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->getParent(), princess());
    EXPECT_EQ(card->getLocalZOrder(), 98);
    engine::Node* orderCake = card->getTargetCake();
    ASSERT_NE(orderCake, nullptr);
    EXPECT_EQ(princess()->getAimTargetData(), order);
    engine::Node* cake = this->cake();
    const int coinsBefore = GameData::getInstance()->getCoinNum();
    next();

    PrincessTargetData made = order;
    made.color = pouredColour();
    made.reserved = 0;
    EXPECT_EQ(princess()->getCurTargetData(), made);
    // The head, the cream and the decoration are as ordered; the colour counts only under the
    // sheer cream.
    const float score = made.similarity(order);
    EXPECT_FLOAT_EQ(score, order.cream == PrincessTargetData::sheerCream && made.color != order.color ? 0.75f : 1.0f);
    EXPECT_FLOAT_EQ(princess()->getSimilarity(), score);

    std::vector<FinishDlg*> dialogs = dialogsOf<FinishDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]->getLocalZOrder(), 200);
    EXPECT_EQ(dialogs[0]->getCakeNode(), cake);
    EXPECT_EQ(dialogs[0]->getTargetNode(), orderCake);
    EXPECT_FLOAT_EQ(dialogs[0]->getSimility(), 0.5f + 0.5f * score);
    EXPECT_FLOAT_EQ(orderCake->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(cake->getScale(), 0.7f);
    EXPECT_EQ(princess()->getCupNode(), nullptr) << "the dialog holds the cake";
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), coinsBefore + dialogs[0]->getRewardCoins());
    EXPECT_EQ(princess()->getPhotoBtn(), nullptr);

    // The finished cake takes no more steps: the arrow only settles.
    princess()->next_callBack(princess()->getNextBtn());
    EXPECT_EQ(princess()->getCurStep(), PrincessCakeLayer::stepFinished);
    EXPECT_EQ(dialogsOf<FinishDlg>().size(), 1u);
}

// The score against an order the test sets: a quarter for each of the head, the cream, the
// decoration, and the colour, which counts only when the order has the sheer cream.
struct ScoreCase {
    const char* name;
    int orderedHead, orderedCream, orderedDecoration;
    bool orderTheBatterColour;
    int head, cream, decoration;
    float score;
};

void PrintTo(const ScoreCase& score, std::ostream* os) { *os << score.name; }

const ScoreCase kScores[] = {
    {"AllAsOrderedInAnotherColour", 1, 2, 3, false, 1, 2, 3, 1.0f},
    {"SheerCreamInAnotherColour", 0, 5, 1, false, 0, 5, 1, 0.75f},
    {"SheerCreamInTheBatterColour", 0, 5, 1, true, 0, 5, 1, 1.0f},
    {"NoDecoration", 2, 0, 0, false, 2, 0, -1, 0.75f},
    {"OtherHeadAndCream", 3, 1, 2, false, 0, 4, 2, 0.5f},
};

class PrincessScoreTest : public PrincessCakeLayerRunTest, public testing::WithParamInterface<ScoreCase> {};

TEST_P(PrincessScoreTest, TheResultDialogShowsTheScoreOfTheCakeAgainstTheOrder) {
    const ScoreCase& c = GetParam();
    addPrincess(true);
    PrincessTargetData order;
    order.color = c.orderTheBatterColour ? pouredColour() : engine::Colour4F(0.1f, 0.9f, 0.2f, 1);
    order.head = c.orderedHead;
    order.cream = c.orderedCream;
    order.decorate = c.orderedDecoration;
    princessCake->setTargetData(order);
    makeCake(c.head, c.cream, c.decoration);
    next();
    EXPECT_FLOAT_EQ(princess()->getSimilarity(), c.score);
    std::vector<FinishDlg*> dialogs = dialogsOf<FinishDlg>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FLOAT_EQ(dialogs[0]->getSimility(), 0.5f + 0.5f * c.score);
}

INSTANTIATE_TEST_SUITE_P(Orders, PrincessScoreTest, testing::ValuesIn(kScores),
                         [](const testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cakes_test
