/*
 * Drives brxUICheckBox with simulated touches and direct calls, then compares which of its two
 * sprites is visible, what isChecked returns and which targets its callback action was run on.
 * Before a test, the fixture registers two 80 × 40 pictures and starts a scene; addBox puts a box
 * on that scene and hooks up the recording callback. The pictures are centred on the box's
 * lower-left corner and not on its middle, so taps are aimed at that corner in world coordinates.
 * The last tests build boxes off the scene to look at the other factories and at reference counts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/base/ReleasePool.h"
#include "engine/text/Label.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxUICheckBox.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"

namespace {

using engine::Point;
using engine::Size;

// The box is placed by its middle, so an 80 × 40 box here has its origin at (360 - 40, 640 - 20) =
// (320, 620).
const Point kCentre{360, 640};
// Where the pictures of an 80 × 40 box at kCentre are centred: at the box's origin, its
// lower-left corner.
const Point kPictures = kCentre - Point(40, 20);

class brxUICheckBoxTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        picture("off.png", 80, 40);
        picture("on.png", 80, 40);
        scene = runScene();
    }

    // A box of the two pictures placed at kCentre, recording the targets of its changes.
    brxUICheckBox* addBox(brxUICheckBox* box = nullptr) {
        if (!box) box = brxUICheckBox::create("off.png", "on.png");
        box->setPosition(kCentre);
        // CallFunctionN passes the action's target to the lambda, so the list shows which node the
        // box ran the action on as well as how often.
        box->setEndTouchCallback(
            engine::CallFunctionN::create([this](engine::Node* target) { changeTargets.push_back(target); }));
        scene->addChild(box);
        return box;
    }

    // Needs both halves, so a box showing both pictures or neither gives false. A false result
    // therefore does not prove that the unchecked picture is visible.
    static bool showsOn(const brxUICheckBox* box) {
        return box->getOnSprite()->isVisible() && !box->getOffSprite()->isVisible();
    }

    engine::Scene* scene = nullptr;
    std::vector<engine::Node*> changeTargets;
};

TEST_F(brxUICheckBoxTest, ClickOnTheVisiblePictureFlipsTheStateAndRunsTheCallback) {
    brxUICheckBox* box = addBox();
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(showsOn(box));

    tap(kPictures);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(showsOn(box));
    EXPECT_EQ(changeTargets, std::vector<engine::Node*>{box});

    // The checked picture is now the visible one, so this tap has to be taken by the other sprite.
    // The list is not cleared in between, hence two entries afterwards.
    tap(kPictures);
    EXPECT_FALSE(box->isChecked());
    EXPECT_FALSE(showsOn(box));
    EXPECT_EQ(changeTargets, (std::vector<engine::Node*>{box, box}));
}

TEST_F(brxUICheckBoxTest, SpritesGrowWhilePressed) {
    brxUICheckBox* box = addBox();
    touchDown(kPictures);
    // The scale is animated: 0.1 s has to pass after the press, and again after the release,
    // before the end value can be read.
    tick(0.1f);
    EXPECT_FLOAT_EQ(box->getOffSprite()->getScale(), 1.2f);
    touchUp(kPictures);
    tick(0.1f);
    EXPECT_FLOAT_EQ(box->getOffSprite()->getScale(), 1.0f);
}

TEST_F(brxUICheckBoxTest, SetCheckedShowsThePictureWithoutACallback) {
    brxUICheckBox* box = addBox();
    box->setChecked(true);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(showsOn(box));
    box->setChecked(false);
    EXPECT_FALSE(showsOn(box));
    EXPECT_TRUE(changeTargets.empty());
}

TEST_F(brxUICheckBoxTest, BoxTakesTheUncheckedSizeAndKeepsBothPicturesAtItsOrigin) {
    picture("wide_off.png", 120, 50);
    picture("wide_on.png", 100, 30);
    brxUICheckBox* box = addBox();
    EXPECT_EQ(box->getContentSize(), Size(80, 40));
    EXPECT_EQ(box->getOffSprite()->getPosition(), Point(0, 0));
    EXPECT_EQ(box->getOnSprite()->getPosition(), Point(0, 0));
    EXPECT_EQ(box->convertToWorldSpace({0, 0}), kPictures);

    box->updateImage("wide_off.png", "wide_on.png");
    EXPECT_EQ(box->getContentSize(), Size(120, 50));
    EXPECT_EQ(box->getOnSprite()->getContentSize(), Size(100, 30));
    // The pictures stay at the origin, which moves with the box's new size.
    EXPECT_EQ(box->getOffSprite()->getPosition(), Point(0, 0));
    EXPECT_EQ(box->getOnSprite()->getPosition(), Point(0, 0));
    // The 120 × 50 box has its origin at (360 - 60, 640 - 25) = (300, 615), while the 80 × 40 one
    // had it at (320, 620).
    const Point widePictures = kCentre - Point(60, 25);
    EXPECT_EQ(box->convertToWorldSpace({0, 0}), widePictures);
    // 55 points right of the centre is inside the new picture, which reaches 60, but outside the
    // old one, which reached 40. The tap therefore shows that the touch area followed the new
    // picture.
    tap(widePictures + Point(55, 0));
    EXPECT_TRUE(box->isChecked());
}

TEST_F(brxUICheckBoxTest, TouchInsetsWidenOnlyTheUncheckedPicture) {
    brxUICheckBox* box = addBox();
    box->setTouchApped(engine::Rect(20, 0, 0, 0));
    // 10 points left of the pictures: inside the unchecked picture's widened rectangle only.
    const Point besideLeft = kPictures + Point(-50, 0);
    // The tap is at x = 270. The unchecked picture's left edge is at 320 - 40 = 280, and the inset
    // of 20 moves it out to 260, so the tap hits and checks the box. The checked picture's edge
    // stays at 280, so the same tap then misses and the state holds.
    tap(besideLeft);
    EXPECT_TRUE(box->isChecked());
    tap(besideLeft);
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(changeTargets.size(), 1u);
}

TEST_F(brxUICheckBoxTest, FlippingMirrorsBothPictures) {
    brxUICheckBox* box = addBox();
    box->setFlippedX(true);
    EXPECT_TRUE(box->getOffSprite()->isFlippedX());
    EXPECT_TRUE(box->getOnSprite()->isFlippedX());
    box->setFlippedX(false);
    EXPECT_FALSE(box->getOnSprite()->isFlippedX());
}

TEST_F(brxUICheckBoxTest, OtherFactoriesMakeTheirSpritesFromTextsNodesOrNothing) {
    engine::Node* offNode = engine::Node::create();
    offNode->setContentSize({50, 50});
    engine::Node* onNode = engine::Node::create();
    onNode->setContentSize({60, 60});
    struct Case {
        const char* what;
        std::function<brxUICheckBox*()> make;
    };
    // The two nodes are used by a single case, since a node can have just one parent.
    const Case cases[] = {
        {"texts", [] { return brxUICheckBox::createWithString("Off", "On"); }},
        {"nodes", [offNode, onNode] { return brxUICheckBox::createWithNode(offNode, onNode); }},
        {"nothing", [] { return brxUICheckBox::create(); }},
    };
    for (const Case& c : cases) {
        brxUICheckBox* box = c.make();
        ASSERT_NE(box, nullptr) << c.what;
        EXPECT_EQ(box->getOffSprite()->getParent(), box) << c.what;
        EXPECT_EQ(box->getOnSprite()->getParent(), box) << c.what;
        EXPECT_EQ(box->getContentSize(), box->getOffSprite()->getContentSize()) << c.what;
        EXPECT_FALSE(box->isChecked()) << c.what;
        EXPECT_FALSE(showsOn(box)) << c.what;
    }
    brxUICheckBox* texts = brxUICheckBox::createWithString("Off", "On");
    EXPECT_EQ(texts->getOnSprite()->getStringLabel()->getString(), "On");
    EXPECT_TRUE(texts->getOffSprite()->zoomOnTouch);
    // Each node sits in a touch sprite of its own size.
    EXPECT_EQ(onNode->getParent()->getContentSize(), Size(60, 60));
    EXPECT_EQ(offNode->getParent()->getContentSize(), Size(50, 50));
}

TEST_F(brxUICheckBoxTest, CallbackSetterRetainsTheNewActionAndTheBoxReleasesItWhenDestroyed) {
    engine::CallFunction* first = engine::CallFunction::create([] {});
    engine::CallFunction* second = engine::CallFunction::create([] {});
    // After this retain and the drain below, the test's own reference is the single one left on
    // each action, so further counts come from the box. The retains have to come before the drain,
    // which would otherwise free the objects.
    first->retain();
    second->retain();
    brxUICheckBox* box = brxUICheckBox::create("off.png", "on.png");
    box->retain();
    engine::ReleasePool::instance().drain();
    box->setEndTouchCallback(first);
    // Setting the same action again must leave the count at 2, one for the test and one for the
    // box. A setter that retained without releasing the old value would reach 3.
    box->setEndTouchCallback(first);
    EXPECT_EQ(first->referenceCount(), 2u);
    box->setEndTouchCallback(second);
    EXPECT_EQ(box->getEndTouchCallback(), second);
    EXPECT_EQ(first->referenceCount(), 1u);
    // This is the last reference to the box, so it is destroyed here and gives back its hold on
    // the second action.
    box->release();
    EXPECT_EQ(second->referenceCount(), 1u);
    first->release();
    second->release();
}

}  // namespace
