/*
 * Checks the order card by tapping it and watching its picture: the entrance at full size, the
 * shrink to a thumbnail, and the grow and shrink that taps set off. SetUp adds the card to the
 * running scene, which starts the entrance, so a test that needs the resting thumbnail first lets
 * the entrance end. The backstop's count tells whether a tap was swallowed or passed through. The
 * last test swaps cake pictures on the card and checks how they are centred and which ones the
 * card lets go.
 */
#include <gtest/gtest.h>

#include "cakes/TargetDlg.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Scene.h"
#include "foundation/MySprite.h"
#include "kit/CakeNodeFunctions.h"
#include "support/GameScreenFixture.h"
#include "support/PictureFixtures.h"

namespace {

using engine::Point;

// The order card on a holder node of the running scene, above a backstop that counts every
// touch the card lets through. The card picture is 400 by 500: big it spans (160, 390) to
// (560, 890), as a thumbnail about (590, 918).
class TargetDlgTest : public testing_support::GameScreenFixture {
protected:
    static constexpr Point insideBigCard{360, 800};
    static constexpr Point awayFromCard{100, 100};

    void SetUp() override {
        GameScreenFixture::SetUp();
        // Written before the card's init(), which makes the card sprite.
        testing_support::writePng(folder.path() + "img/", "gongzhu_18_1.png", 400, 500);
        scene = runScene();
        addBackstop();
        holder = engine::Node::create();
        scene->addChild(holder, 20);
        card = new TargetDlg();
        card->init();
        card->autorelease();
        holder->addChild(card, TargetDlg::cardZOrder);
    }

    MySprite* picture() const { return card->getCardSprite(); }
    // Also true while the entrance holds the card at full size; getIsAnimating() tells that from a
    // card at rest.
    bool isBig() const { return picture()->getPosition().near({360, 640}) && picture()->getScale() == 1.0f; }
    bool isThumbnail() const {
        return picture()->getPosition().near(TargetDlg::thumbnailPosition(), 0.01f) &&
               picture()->getScale() == TargetDlg::thumbnailScale;
    }
    // Lets the entrance run to its end.
    void finishEntrance() {
        tick(0);
        // Enough for the full-size second and the shrink: the card is still big after 55 ticks and
        // a thumbnail after 80.
        ticks(80);
    }
    // From the thumbnail, a tap that brings the card back big, and the grow.
    void openCard() {
        // Works from a resting thumbnail; the 20 ticks cover the grow.
        tap(TargetDlg::thumbnailPosition());
        ticks(20);
    }

    engine::Scene* scene = nullptr;
    engine::Node* holder = nullptr;
    TargetDlg* card = nullptr;
};

TEST_F(TargetDlgTest, TheCardShowsBigOnEntryThenShrinksToTheThumbnailAndOnlyOnce) {
    // The new card starts with one reference and Retained adds its own; release() gives up the
    // first, so the card is freed with the test. It is never added to a scene, so no entrance
    // runs.
    engine::Retained<TargetDlg> unshown(new TargetDlg());
    unshown->release();
    unshown->init();
    EXPECT_TRUE(unshown->getCardSprite()->getPosition().near(TargetDlg::thumbnailPosition(), 0.01f));
    EXPECT_FLOAT_EQ(unshown->getCardSprite()->getScale(), TargetDlg::thumbnailScale);
    EXPECT_FALSE(unshown->getIsAnimating());
    EXPECT_FALSE(unshown->getEntered());

    // The card entered as it was added to the running scene.
    tick(0);
    EXPECT_TRUE(card->getEntered());
    EXPECT_TRUE(isBig());
    EXPECT_TRUE(card->getIsAnimating());
    ticks(55);
    EXPECT_TRUE(isBig()) << "a second at full size";
    ticks(25);
    EXPECT_TRUE(isThumbnail());
    EXPECT_FALSE(card->getIsAnimating());

    // Moving into the station enters again without a second show.
    engine::Node* station = engine::Node::create();
    scene->addChild(station, 21);
    // The new parent is in the running scene too, so the card enters a second time and must stay a
    // thumbnail.
    moveNodeToParent(card, station);
    tick(0);
    EXPECT_EQ(card->getParent(), station);
    EXPECT_TRUE(isThumbnail());
    EXPECT_FALSE(card->getIsAnimating());
}

TEST_F(TargetDlgTest, WhileTheCardMovesTouchesAwayFromItReachTheLayersBelow) {
    tick(0);
    tap(awayFromCard);
    EXPECT_EQ(backstopTouches, 1) << "during the entrance";
    EXPECT_TRUE(isBig() || card->getIsAnimating());
    ticks(80);
    tap(awayFromCard);
    EXPECT_EQ(backstopTouches, 2) << "beside the thumbnail";

    openCard();
    ASSERT_TRUE(isBig());
    tap(awayFromCard);
    EXPECT_EQ(backstopTouches, 2) << "outside the big card: only the shrink";
    EXPECT_TRUE(card->getIsAnimating());
    // The same point as the tap before, with no tick between: the shrink has begun, so this touch
    // passes through and the count goes from 2 to 3.
    tap(awayFromCard);
    EXPECT_EQ(backstopTouches, 3) << "during the shrink";
    ticks(20);
    EXPECT_TRUE(isThumbnail());
}

TEST_F(TargetDlgTest, ATapOnTheThumbnailBringsTheCardBackAndATapInsideItDoesNothing) {
    finishEntrance();
    tap(TargetDlg::thumbnailPosition());
    EXPECT_TRUE(card->getIsAnimating());
    EXPECT_FALSE(picture()->isEnabled());
    ticks(20);
    EXPECT_TRUE(isBig());
    EXPECT_FALSE(card->getIsAnimating());

    tap(insideBigCard);
    EXPECT_EQ(backstopTouches, 0) << "swallowed";
    EXPECT_TRUE(isBig());
    EXPECT_FALSE(card->getIsAnimating()) << "the disabled picture starts no second grow";
    EXPECT_FALSE(picture()->isEnabled());

    tap(awayFromCard);
    ticks(20);
    EXPECT_TRUE(isThumbnail());
    EXPECT_TRUE(picture()->isEnabled());
    EXPECT_FALSE(card->getIsAnimating());
    EXPECT_EQ(backstopTouches, 0);
    // And once more.
    openCard();
    EXPECT_TRUE(isBig());
}

TEST_F(TargetDlgTest, AHiddenCardTakesNoTouch) {
    finishEntrance();
    openCard();
    ASSERT_TRUE(isBig());
    // Hides the holder, not the card, so the card has to take its ancestors into account. Both
    // taps then reach the backstop.
    holder->setVisible(false);
    tap(awayFromCard);
    tap(insideBigCard);
    EXPECT_EQ(backstopTouches, 2);
    EXPECT_TRUE(isBig());
    holder->setVisible(true);
    // Visible and still big, the card swallows this tap, so the count stays at 2.
    tap(awayFromCard);
    EXPECT_EQ(backstopTouches, 2);
}

TEST_F(TargetDlgTest, TheCardShowsTheRootGivenLastCentredByItsCentreMarker) {
    const auto makeRoot = [](Point marker, float scale) {
        engine::Node* root = engine::Node::create();
        engine::Node* centre = engine::Node::create();
        centre->setPosition(marker);
        root->addChild(centre, 101, std::string(cakeCenterMarkerName));
        root->setScale(scale);
        return root;
    };
    // Goes through world coordinates, so the root's scale and its place on the card both count.
    const auto markerOnCard = [this](engine::Node* root) {
        engine::Node* marker = root->getChildByName(cakeCenterMarkerName);
        return picture()->convertToNodeSpace(root->convertToWorldSpace(marker->getPosition()));
    };
    engine::Node* first = makeRoot({365, 640}, 1.0f);
    card->setTargetCake(first, -40);
    EXPECT_EQ(card->getTargetCake(), first);
    EXPECT_EQ(first->getParent(), picture());
    // The centre of the 400 by 500 card is (200, 250), and the offset of -40 lowers the marker to
    // 210.
    EXPECT_TRUE(markerOnCard(first).near({200, 210}, 0.01f));

    // The card drops the first root when the second comes; this reference keeps it readable.
    engine::Retained<engine::Node> keptFirst(first);
    engine::Node* second = makeRoot({358, 700}, 0.9f);
    card->setTargetCake(second);
    EXPECT_EQ(card->getTargetCake(), second);
    EXPECT_EQ(first->getParent(), nullptr) << "the picture before leaves the card";
    // With no offset given the marker lands on the card's centre, here with the root scaled to
    // 0.9.
    EXPECT_TRUE(markerOnCard(second).near({200, 250}, 0.01f));

    // The result dialog takes the picture; a later picture leaves it there.
    engine::Node* dialog = engine::Node::create();
    scene->addChild(dialog, 200);
    // The second root now has another parent, so the card must leave it alone when the third
    // replaces it.
    moveNodeToParent(second, dialog);
    engine::Node* third = makeRoot({0, 160}, 1.0f);
    card->setTargetCake(third);
    EXPECT_EQ(second->getParent(), dialog);
    card->setTargetCake(nullptr);
    EXPECT_EQ(card->getTargetCake(), nullptr);
    EXPECT_EQ(third->getParent(), nullptr);
}

}  // namespace
