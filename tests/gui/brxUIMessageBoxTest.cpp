/*
 * Builds brxUIMessageBox objects with one or two buttons and checks their layout, pictures,
 * callbacks, colours and reference counts. The names of the panel and button pictures are static
 * and shared by the boxes, so the fixture fills them in before a test and clears them afterwards.
 * A box reads them while it is being made, which is why a test that changes a name does so first.
 * The create functions leave the caller with one reference to release, while a box from
 * brxShowMessageBox belongs to the scene and goes away after its button is tapped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/gfx/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/NineSliceSprite.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxLabelFunctions.h"
#include "guilib/Classes/gui/brxUIButton.h"
#include "guilib/Classes/gui/brxUIMessageBox.h"

namespace {

using engine::Point;
using engine::Size;

// Gives a test the fields a subclass would see.
class OpenMessageBox : public brxUIMessageBox {
public:
    using brxUIMessageBox::m_dialogBackgroundImage;
    using brxUIMessageBox::m_leftBtnImages;
    using brxUIMessageBox::m_rightBtnImages;
};

class brxUIMessageBoxTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        // The sizes differ so that a size tells which picture was used: 300 × 200 for the default
        // panel, 120 × 50 for the left button and 100 × 40 for the right one.
        picture("panel.png", 300, 200);
        picture("lb_piece05.png", 350, 300);
        picture("left.png", 120, 50);
        picture("left_down.png", 120, 50);
        picture("right.png", 100, 40);
        picture("right_down.png", 100, 40);
        brxUIMessageBox::setMessageBoxBackground("panel.png");
        brxUIMessageBox::setLeftButtonStateImageWithEvent(brxUIMessageBox::kNormal, "left.png");
        brxUIMessageBox::setLeftButtonStateImageWithEvent(brxUIMessageBox::kPressed, "left_down.png");
        brxUIMessageBox::setRightButtonStateImageWithEvent(brxUIMessageBox::kNormal, "right.png");
        brxUIMessageBox::setRightButtonStateImageWithEvent(brxUIMessageBox::kPressed, "right_down.png");
        // Keeps the text of what the library logs, so a test can compare the lines it expects. The
        // priority and the tag are dropped.
        engine::setAndroidLogSink(
            [this](engine::LogPriority, const std::string&, const std::string& line) { androidLines.push_back(line); });
        scene = runScene();
    }

    void TearDown() override {
        // Null clears an entry. The names are static and outlive the fixture, so without this they
        // would carry over into the next test.
        brxUIMessageBox::setMessageBoxBackground(nullptr);
        for (int i = 0; i < brxUIMessageBox::kStateImageCount; ++i) {
            brxUIMessageBox::setLeftButtonStateImageWithEvent(i, nullptr);
            brxUIMessageBox::setRightButtonStateImageWithEvent(i, nullptr);
        }
        // The sink holds a pointer to this fixture, so it has to be replaced before the fixture is
        // destroyed.
        engine::setAndroidLogSink({});
        FunctionsFixture::TearDown();
    }

    // The scene point of a point of the box's panel, once the pop-in has settled.
    static Point onScreen(brxUIMessageBox* box, const Point& onPanel) {
        // Uses the panel's current transform, so the result would be off while the panel is still
        // being scaled.
        return box->getBackground()->convertToWorldSpace(onPanel);
    }

    // The message boxes on the scene.
    std::vector<brxUIMessageBox*> boxesOnScene() const {
        // Looks at the scene's direct children and skips nodes of other types, so a box nested
        // deeper would not be found.
        std::vector<brxUIMessageBox*> boxes;
        for (engine::Node* child : scene->getChildren())
            if (auto* box = dynamic_cast<brxUIMessageBox*>(child)) boxes.push_back(box);
        return boxes;
    }

    // Lets a pop-in or a shrink-out run to its end.
    void settle() { ticks(3, 0.1f); }

    engine::Scene* scene = nullptr;
    std::vector<std::string> androidLines;
};

TEST_F(brxUIMessageBoxTest, OneButtonBoxPlacesItsButtonAndTitleOnThePanel) {
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, 400, 420);
    box->setTitle("Not enough coins");
    engine::NineSliceSprite* panel = box->getBackground();
    EXPECT_EQ(panel->getContentSize(), Size(400, 420));
    EXPECT_EQ(box->getContentSize(), director()->getWinSize());

    // True asks for the left button, which is also where the single button of a one-button box is
    // kept. The other side is then null.
    brxUIButton* button = box->getBtn(true);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(box->getBtn(false), nullptr);
    EXPECT_EQ(button->getParent(), panel);
    // A single button sits at half the panel's width and a quarter of its height: 400 / 2 = 200
    // and 420 / 4 = 105.
    EXPECT_EQ(button->getPosition(), Point(200, 105));
    EXPECT_EQ(button->getTag(), 0);
    EXPECT_EQ(button->getContentSize(), Size(120, 50));

    auto* title = dynamic_cast<engine::Label*>(box->getTitle());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getParent(), panel);
    EXPECT_EQ(title->getString(), "Not enough coins");
    // The title is centred across the panel at 0.67 of its height: 420 × 0.67 = 281.4. The
    // comparison allows for rounding, as that product is not exact in floating point.
    EXPECT_TRUE(title->getPosition().near(Point(200, 281.4f)));
    EXPECT_EQ(title->getAnchorPoint(), Point(0.5f, 0.5f));
    // The text may be 360 wide, 40 less than the panel.
    EXPECT_FLOAT_EQ(title->getDimensions().width, 360);
    EXPECT_FLOAT_EQ(title->getDimensions().height, 0);
    EXPECT_EQ(title->getHorizontalAlignment(), engine::HorizontalAlignment::Centre);
    EXPECT_EQ(title->getVerticalAlignment(), engine::VerticalAlignment::Centre);

    // The caller owns the box: the pool holds no reference to it.
    engine::ReleasePool::instance().drain();
    // The one reference left after the drain is the caller's, so the release below destroys the
    // box.
    EXPECT_EQ(box->referenceCount(), 1u);
    box->release();
}

TEST_F(brxUIMessageBoxTest, TwoButtonBoxPutsItsButtonsAtAQuarterAndThreeQuartersEnlarged) {
    brxUIMessageBox* box = brxUIMessageBox::createWithTwoButtons("lb_piece05.png", 400, 420);
    brxUIButton* left = box->getBtn(true);
    brxUIButton* right = box->getBtn(false);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // Two buttons share the height of 420 / 4 = 105 and stand at 400 / 4 = 100 and 400 × 3 / 4 =
    // 300.
    EXPECT_EQ(left->getPosition(), Point(100, 105));
    EXPECT_EQ(right->getPosition(), Point(300, 105));
    EXPECT_FLOAT_EQ(left->getScale(), 1.3f);
    EXPECT_FLOAT_EQ(right->getScale(), 1.3f);
    EXPECT_EQ(left->getTag(), 0);
    EXPECT_EQ(right->getTag(), 1);
    // The content size is the picture's own and leaves out the scale of 1.3.
    EXPECT_EQ(right->getContentSize(), Size(100, 40));
    // The setters replace the scale of 1.3 and do not multiply it: the left button ends at 0.5,
    // not at 0.65.
    box->setLeftBtnScale(0.5f);
    box->setRightBtnScale(0.75f);
    EXPECT_FLOAT_EQ(left->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(right->getScale(), 0.75f);
    box->release();
}

TEST_F(brxUIMessageBoxTest, PanelTakesTheDefaultPictureAndKeepsItsSizeWithoutOne) {
    // A width of -1 leaves the panel at its picture's size in both directions, so the height of
    // 420 has no effect. The button follows the real panel: 300 / 2 = 150 and 200 / 4 = 50.
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, -1, 420);
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(300, 200));
    EXPECT_EQ(box->getBtn(true)->getPosition(), Point(150, 50));
    box->release();
}

TEST_F(brxUIMessageBoxTest, AButtonHidesTheBoxAndThenRunsItsCallbackWithTheBox) {
    struct Case {
        const char* what;
        bool left;
    };
    for (const Case& c : {Case{"left", true}, Case{"right", false}}) {
        brxUIMessageBox* box = brxUIMessageBox::createWithTwoButtons(nullptr, 400, 420);
        std::vector<engine::Node*> leftTargets, rightTargets;
        std::vector<bool> panelShrinkingAtCall;
        // The lambdas refer to this round's box and lists, so they must not run after the round
        // ends. The box is released at its end.
        box->setLeftBtnTouchCallback(engine::CallFunctionN::create([&](engine::Node* target) {
            leftTargets.push_back(target);
            // An action running on the panel at this moment means the shrink-out had already begun
            // when the callback was called, which proves the order hide first, callback second.
            panelShrinkingAtCall.push_back(box->getBackground()->getNumberOfRunningActions() > 0);
        }));
        box->setRightBtnTouchCallback(
            engine::CallFunctionN::create([&](engine::Node* target) { rightTargets.push_back(target); }));
        box->show(nullptr);
        settle();
        // The points are the button centres of a 400 × 420 panel, turned into scene points after
        // the pop-in has ended.
        tap(onScreen(box, c.left ? Point(100, 105) : Point(300, 105)));
        EXPECT_EQ(leftTargets, c.left ? std::vector<engine::Node*>{box} : std::vector<engine::Node*>{}) << c.what;
        EXPECT_EQ(rightTargets, c.left ? std::vector<engine::Node*>{} : std::vector<engine::Node*>{box}) << c.what;
        if (c.left) {
            EXPECT_EQ(panelShrinkingAtCall, std::vector<bool>{true});
        }
        settle();
        // No Retained is needed here, as the caller's reference from the create function keeps the
        // box alive after it has left the scene.
        EXPECT_EQ(box->getParent(), nullptr) << c.what;
        box->release();
    }
}

TEST_F(brxUIMessageBoxTest, MakingABoxTurnsLibraryLabelsWhiteAt25Points) {
    brxUiGlobalData* defaults = brxUiGlobalData::getInstance();
    // Both defaults are first set to other values, so the checks show that making a box changed
    // them.
    defaults->textColor = engine::Colour3::black;
    defaults->fontSize = 30;
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, 400, 420);
    EXPECT_EQ(defaults->textColor, engine::Colour3::white);
    EXPECT_FLOAT_EQ(defaults->fontSize, 25);
    box->release();
    // The defaults live in a shared object and stay changed after the box is gone, so a label made
    // now is still white.
    engine::Label* later = brx_CreateLabel("later");
    EXPECT_EQ(later->getTextColour(), engine::Colour4(255, 255, 255, 255));
}

TEST_F(brxUIMessageBoxTest, PictureTablesKeepTheirOwnCopiesOfTheNames) {
    // The caller's text changes after the names were given; the tables must not follow it.
    char panel[] = "panel.png";
    char normal[] = "left.png";
    brxUIMessageBox::setMessageBoxBackground(panel);
    brxUIMessageBox::setLeftButtonStateImageWithEvent(brxUIMessageBox::kNormal, normal);
    // The new text must fit the old array. It does: "nope.png" is one character shorter than
    // "panel.png", and "gone.png" is as long as "left.png".
    std::strcpy(panel, "nope.png");
    std::strcpy(normal, "gone.png");
    EXPECT_EQ(OpenMessageBox::m_dialogBackgroundImage, "panel.png");
    EXPECT_EQ(OpenMessageBox::m_leftBtnImages[brxUIMessageBox::kNormal], "left.png");

    // Without a given size the panel takes its picture's size, so 300 × 200 shows that the box was
    // made from the copied name and not from the overwritten one.
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, -1, -1);
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(300, 200));
    auto* normalSprite = dynamic_cast<engine::Sprite*>(box->getBtn(true)->getNormalNode());
    ASSERT_NE(normalSprite, nullptr);
    EXPECT_EQ(normalSprite->getName(), "left.png");
    EXPECT_EQ(box->getBtn(true)->getContentSize(), Size(120, 50));
    box->release();
}

TEST_F(brxUIMessageBoxTest, StoringAPictureOutsideTheTableIsIgnored) {
    // -1 and kStateImageCount are the nearest indices outside the table, one at either end. Valid
    // ones run from 0 to kStateImageCount - 1.
    brxUIMessageBox::setLeftButtonStateImageWithEvent(-1, "x.png");
    brxUIMessageBox::setRightButtonStateImageWithEvent(brxUIMessageBox::kStateImageCount, "x.png");
    for (const std::string& name : OpenMessageBox::m_leftBtnImages) EXPECT_NE(name, "x.png");
    for (const std::string& name : OpenMessageBox::m_rightBtnImages) EXPECT_NE(name, "x.png");
}

TEST_F(brxUIMessageBoxTest, TitleAndButtonPicturesComeFromTheTableInButtonOrder) {
    picture("left_title.png", 30, 10);
    // Has to come before the box is made, as that is when the button gets its pictures. No pressed
    // title is set, so that one stays null.
    brxUIMessageBox::setLeftButtonStateImageWithEvent(brxUIMessageBox::kNormalTitle, "left_title.png");
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, 400, 420);
    brxUIButton* button = box->getBtn(true);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(button->getDownNode())->getName(), "left_down.png");
    ASSERT_NE(button->getNormalTitle(), nullptr);
    EXPECT_EQ(button->getNormalTitle()->getName(), "left_title.png");
    EXPECT_EQ(button->getDownTitle(), nullptr);
    box->release();
}

TEST_F(brxUIMessageBoxTest, UnsetButtonPicturesWriteTheButtonsArgumentCheck) {
    brxUIMessageBox::setLeftButtonStateImageWithEvent(brxUIMessageBox::kNormal, nullptr);
    brxUIMessageBox::setLeftButtonStateImageWithEvent(brxUIMessageBox::kPressed, nullptr);
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, 400, 420);
    // The whole list is compared, so exactly one line must have been logged. The box is still
    // built, with a button of size 0 × 0.
    EXPECT_EQ(androidLines, std::vector<std::string>{"guilib/Classes/gui/brxUIButton function:init line:19"});
    EXPECT_EQ(box->getBtn(true)->getContentSize(), Size(0, 0));
    box->release();
}

TEST_F(brxUIMessageBoxTest, SpacingOffsetsRaiseLaterTitlesAndButtons) {
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, 400, 420);
    // The offsets are applied when a title or button is placed, so they are set beforehand. The
    // title goes to 281.4 + 10 = 291.4, and the button below to 105 - 5 = 100.
    box->setTitelSpaceY(10);
    box->setBtnSpaceY(-5);
    box->setTitle("Title");
    EXPECT_TRUE(box->getTitle()->getPosition().near(Point(200, 291.4f)));
    engine::Node* extra = engine::Node::create();
    box->initWithNode({extra});
    EXPECT_EQ(extra->getPosition(), Point(200, 100));
    // With more than two entries each keeps its own place, only raised.
    engine::Node* a = engine::Node::create();
    engine::Node* b = engine::Node::create();
    engine::Node* c = engine::Node::create();
    a->setPosition(1, 2);
    // The first node goes from y = 2 to 2 - 5 = -3. A tag is the index in the list, and the null
    // entry is skipped but still uses up its index, so the nodes get 0, 2 and 3.
    box->initWithNode({a, nullptr, b, c});
    EXPECT_EQ(a->getPosition(), Point(1, -3));
    EXPECT_EQ(a->getTag(), 0);
    EXPECT_EQ(b->getTag(), 2);
    EXPECT_EQ(c->getTag(), 3);
    EXPECT_EQ(c->getParent(), box->getBackground());
    box->release();
}

TEST_F(brxUIMessageBoxTest, SetTitleReplacesOrRemovesTheOldTitle) {
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, 400, 420);
    engine::NineSliceSprite* panel = box->getBackground();
    box->setTitle("First");
    engine::Node* first = box->getTitle();
    // The box drops its old title when a new one is set. This reference keeps the label alive so
    // that its parent can still be read.
    first->retain();
    engine::Sprite* picture = engine::Sprite::create("right.png");
    // The scale of 3 is there to show that setTitle puts the node back to 1.
    picture->setScale(3);
    box->setTitle(picture);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(box->getTitle(), picture);
    EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
    EXPECT_EQ(picture->getParent(), panel);
    // Setting the title it holds keeps it.
    box->setTitle(picture);
    EXPECT_EQ(picture->getParent(), panel);
    // The cast picks the overload that takes a node, as setTitle also accepts text. Null takes the
    // old title off and leaves the box without one.
    box->setTitle(static_cast<engine::Node*>(nullptr));
    EXPECT_EQ(box->getTitle(), nullptr);
    EXPECT_EQ(picture->getParent(), nullptr);
    first->release();
    box->release();
}

TEST_F(brxUIMessageBoxTest, InitColorDimsTheWindowNowAndAfterShow) {
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(nullptr, 400, 420);
    EXPECT_EQ(box->getFillColour(), engine::Colour4(0, 0, 0, 170));
    box->initColor({20, 40, 60, 90});
    EXPECT_EQ(box->getFillColour(), engine::Colour4(20, 40, 60, 90));
    // Show sets the fill from the stored mask colour, so initColor has to change both. If it
    // changed the fill alone, the old colour would come back here.
    box->show(nullptr);
    EXPECT_EQ(box->getFillColour(), engine::Colour4(20, 40, 60, 90));
    // Gives up the caller's reference; the scene the box was shown on still holds its own.
    box->release();
}

// A caller of this factory has to expect null.
TEST_F(brxUIMessageBoxTest, ThereIsNoInputBox) { EXPECT_EQ(brxUIMessageBox::createWithInputBox("name", 1), nullptr); }

TEST_F(brxUIMessageBoxTest, CallbackSettersRetainTheNewActionAndTheBoxReleasesThem) {
    engine::CallFunction* left = engine::CallFunction::create([] {});
    engine::CallFunction* right = engine::CallFunction::create([] {});
    left->retain();
    right->retain();
    // Leaves the test's own reference as the single one on each action. It runs before the box is
    // made, so the counts below grow only through the setters.
    engine::ReleasePool::instance().drain();
    brxUIMessageBox* box = brxUIMessageBox::createWithTwoButtons(nullptr, 400, 420);
    box->setLeftBtnTouchCallback(left);
    box->setLeftBtnTouchCallback(left);
    box->setRightBtnTouchCallback(right);
    EXPECT_EQ(box->getLeftBtnTouchCallback(), left);
    EXPECT_EQ(box->getRightBtnTouchCallback(), right);
    EXPECT_EQ(left->referenceCount(), 2u);
    // Replacing the right action gives back the box's hold on the old one. The left action is now
    // held three times: by the test, by the left slot and by the right slot.
    box->setRightBtnTouchCallback(left);
    EXPECT_EQ(right->referenceCount(), 1u);
    EXPECT_EQ(left->referenceCount(), 3u);
    // Destroys the box, which must release both slots even though they hold the same action,
    // taking the count from 3 to 1.
    box->release();
    EXPECT_EQ(left->referenceCount(), 1u);
    left->release();
    right->release();
}

TEST_F(brxUIMessageBoxTest, ShownMessageBoxIsFreedOnceItsButtonHidesIt) {
    brxShowMessageBox("Saved to the album");
    // The call is not used for a result, so the box is looked up on the scene.
    std::vector<brxUIMessageBox*> boxes = boxesOnScene();
    ASSERT_EQ(boxes.size(), 1u);
    brxUIMessageBox* box = boxes[0];
    EXPECT_EQ(box->getLocalZOrder(), 500);
    EXPECT_EQ(box->getBackground()->getContentSize(), Size(400, 420));
    EXPECT_EQ(dynamic_cast<engine::Label*>(box->getTitle())->getString(), "Saved to the album");
    // The running scene holds the only reference.
    EXPECT_EQ(box->referenceCount(), 1u);

    std::vector<std::string> journal;
    // The spy writes to the journal when it is destroyed. As a child of the panel it goes away
    // with the box, which shows the freeing without touching the box itself. The journal must
    // outlive the spy.
    box->getBackground()->addChild(testing_support::SpyNode::create("box", &journal));
    settle();
    tap(onScreen(box, Point(200, 105)));
    settle();
    EXPECT_TRUE(boxesOnScene().empty());
    // Searches the journal and does not compare it whole, as the spy may have noted other events
    // before this one.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "box.destroyed"), journal.end());
}

}  // namespace
