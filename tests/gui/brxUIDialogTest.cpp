/*
 * Steps brxUIDialog through showing and hiding, reading the panel's scale and the dialog's parent
 * at chosen moments. By default show adds the dialog to a parent and pops the panel from 0.95 over
 * 1.05 to 1.0, and hide shrinks it to 0.9 before the dialog leaves its parent. Further tests
 * replace or switch off these animations, or look at touches, position, mask colour, reference
 * counts and timers. Once the release pool has let go, the parent may hold the last reference, so
 * a test that reads a dialog after hiding it keeps a Retained on it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/action/ScaleTo.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/ui/NineSliceSprite.h"
#include "foundation/ScreenTestFixture.h"
#include "guilib/Classes/gui/brxUIDialog.h"

namespace {

using engine::Point;

// A dialog whose settings a test may change, as subclasses do.
class TestDialog : public brxUIDialog {
public:
    // The one reference from new is handed to the release pool, so the dialog has to be shown or
    // retained before the pool next lets go.
    static TestDialog* create(const std::string& image) {
        auto* dialog = new TestDialog();
        dialog->initWithBackground(image, {0, 0, 0, 170});
        dialog->autorelease();
        return dialog;
    }
    // A dialog that was never given a background.
    static TestDialog* createBare() {
        // Skips initWithBackground, so the dialog has no panel and its position calls must fall
        // back on the node itself.
        auto* dialog = new TestDialog();
        dialog->autorelease();
        return dialog;
    }

    using brxUIDialog::cleanupOnHide;
    using brxUIDialog::defaultAnimation;
    using brxUIDialog::hideOnTouchEnded;
};

class brxUIDialogTest : public screen_test::ScreenFixture {
protected:
    // A dialog with a 200 × 100 panel.
    TestDialog* makeDialog() { return TestDialog::create(writePicture("panel.png", 200, 100)); }

    // Reads through the background without a check, so it must not be used on a bare dialog.
    float panelScale(TestDialog* dialog) const { return dialog->getBackground()->getScale(); }

    // Lets a pop-in or a shrink-out run to its end.
    void settle() { ticks(3, 0.1f); }
};

TEST_F(brxUIDialogTest, ShowWithoutParentAddsToTheRunningSceneAndPopsThePanelIn) {
    TestDialog* dialog = makeDialog();
    dialog->show(nullptr);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(dialog->getLocalZOrder(), 500);
    EXPECT_FLOAT_EQ(panelScale(dialog), 0.95f);
    // The pop-in reaches its peak at 0.15 s and its end 0.1 s later. The 0.3 s of settle therefore
    // covers the whole 0.25 s.
    tick(0.15f);
    EXPECT_FLOAT_EQ(panelScale(dialog), 1.05f);
    tick(0.1f);
    EXPECT_FLOAT_EQ(panelScale(dialog), 1.0f);
}

TEST_F(brxUIDialogTest, HideShrinksThePanelAndThenLeavesTheParent) {
    TestDialog* dialog = makeDialog();
    // Leaving the scene drops the scene's reference. Without this one the dialog would be
    // destroyed there, and the last two checks would read freed memory.
    engine::Retained<TestDialog> keep(dialog);
    dialog->show(scene);
    settle();
    dialog->hide();
    // Halfway through the 0.2 s shrink from 1.0 to 0.9 the scale is 0.95, and the dialog must
    // still be on the scene.
    tick(0.1f);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_NEAR(panelScale(dialog), 0.95f, 1e-4);
    tick(0.1f);
    EXPECT_FLOAT_EQ(panelScale(dialog), 0.9f);
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(brxUIDialogTest, ASecondShowWhileTheParentHoldsTheOnlyReferenceReAddsItOnce) {
    TestDialog* dialog = makeDialog();
    dialog->show(scene);
    settle();  // the release pool has let go: only the scene holds the dialog
    ASSERT_EQ(dialog->referenceCount(), 1u);

    // If show took the dialog out of its parent without holding a reference of its own, the dialog
    // would be destroyed before it could be added again.
    dialog->show(scene);

    ASSERT_EQ(dialog->getParent(), scene);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(panelScale(dialog), 0.95f) << "the pop-in plays again";
    settle();
    EXPECT_FLOAT_EQ(panelScale(dialog), 1.0f);
}

TEST_F(brxUIDialogTest, AShowDuringTheShrinkOutIsNotUndoneByThePendingRemoval) {
    TestDialog* dialog = makeDialog();
    dialog->show(scene);
    settle();
    dialog->hide();
    tick(0.1f);
    // The shrink-out has 0.1 s left to run here. The two settles below cover 0.6 s, well past the
    // moment at which its removal would have happened.
    dialog->show(scene);
    settle();
    settle();
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_FLOAT_EQ(panelScale(dialog), 1.0f);
}

TEST_F(brxUIDialogTest, ACustomShowActionRunsAsACloneEvenWithoutTheDefaultAnimation) {
    TestDialog* dialog = makeDialog();
    engine::ScaleTo* grow = engine::ScaleTo::create(0.5f, 2.0f);
    dialog->setShowAct(grow);
    dialog->setHideAct(engine::ScaleTo::create(0.5f, 0.1f));
    // Switching this off affects the two custom actions differently: show still runs its own,
    // while hide ignores the stored one and removes the dialog at once.
    dialog->defaultAnimation = false;

    dialog->show(scene);
    // The starting scale of 0.95 is set for a custom action too, which here takes the panel to 2.0
    // in 0.5 s.
    EXPECT_FLOAT_EQ(panelScale(dialog), 0.95f);
    EXPECT_EQ(grow->getTarget(), nullptr) << "the stored action itself never runs";
    tick(0.5f);
    EXPECT_FLOAT_EQ(panelScale(dialog), 2.0f);

    engine::Retained<TestDialog> keep(dialog);
    dialog->hide();
    EXPECT_EQ(dialog->getParent(), nullptr) << "without the default animation the hide action is not run";
    EXPECT_FLOAT_EQ(panelScale(dialog), 2.0f);
}

TEST_F(brxUIDialogTest, WithoutAnyAnimationShowKeepsThePanelScaleAndHideLeavesAtOnce) {
    TestDialog* dialog = makeDialog();
    dialog->defaultAnimation = false;
    // 1.3 is not a value the pop-in starts from, passes through or ends on, so a show that touched
    // the scale would be noticed.
    dialog->getBackground()->setScale(1.3f);
    dialog->show(scene);
    tick(0.2f);
    EXPECT_FLOAT_EQ(panelScale(dialog), 1.3f);
    engine::Retained<TestDialog> keep(dialog);
    dialog->hide();
    EXPECT_EQ(dialog->getParent(), nullptr);
}

TEST_F(brxUIDialogTest, APictureThatIsEmptyOrMissingStillGivesAPanelThatPops) {
    for (const std::string& image : {std::string(), std::string("missing.png")}) {
        TestDialog* dialog = TestDialog::create(image);
        engine::NineSliceSprite* panel = dialog->getBackground();
        ASSERT_NE(panel, nullptr) << "picture '" << image << "'";
        EXPECT_FALSE(panel->hasPicture());
        EXPECT_EQ(panel->getParent(), dialog);
        dialog->show(scene);
        tick(0.15f);
        EXPECT_FLOAT_EQ(panel->getScale(), 1.05f);
        // Takes the dialog off so that the next picture's dialog has the scene to itself.
        dialog->removeFromParent();
    }
}

TEST_F(brxUIDialogTest, ThePanelIsCentredAndOnlyThePanelMoves) {
    TestDialog* dialog = makeDialog();
    EXPECT_EQ(dialog->getBackground()->getContentSize(), engine::Size(200, 100));
    EXPECT_EQ(dialog->getBackground()->getPosition(), Point(360, 640));
    // Moves the panel and leaves the dialog's own node at (0, 0), so the dimming still covers the
    // window. The qualified getPosition below reads that node, while the dialog's own getPosition
    // reports the panel's place.
    dialog->setPosition(100, 200);
    EXPECT_EQ(dialog->getBackground()->getPosition(), Point(100, 200));
    EXPECT_EQ(dialog->getPosition(), Point(100, 200));
    EXPECT_EQ(dialog->engine::Node::getPosition(), Point(0, 0)) << "the dimming layer stays on the window";
    dialog->setBackgroundSize(300, 150);
    EXPECT_EQ(dialog->getBackground()->getContentSize(), engine::Size(300, 150));

    TestDialog* bare = TestDialog::createBare();
    bare->setPosition(5, 6);
    EXPECT_EQ(bare->engine::Node::getPosition(), Point(5, 6));
    EXPECT_EQ(bare->getPosition(), Point(5, 6));
}

TEST_F(brxUIDialogTest, AVisibleDialogSwallowsEveryTouchAndAHiddenOneNone) {
    // The backstop counts the touches that get past the dialog.
    addBackstop();
    TestDialog* dialog = makeDialog();
    dialog->show(scene);
    settle();
    // The 200 × 100 panel is centred at (360, 640), so it spans x 260 to 460 and y 590 to 690.
    // This tap lands on the dimming layer.
    tap({10, 10});  // far outside the panel
    settle();
    EXPECT_EQ(backstopTouches, 0);
    EXPECT_EQ(dialog->getParent(), scene) << "a tap does not hide it by default";

    // The dialog stays on the scene, so this checks that visibility alone decides whether it takes
    // touches.
    dialog->setVisible(false);
    tap({10, 10});
    EXPECT_EQ(backstopTouches, 1);
}

TEST_F(brxUIDialogTest, WithHideOnTouchEndedATapHidesIt) {
    TestDialog* dialog = makeDialog();
    dialog->hideOnTouchEnded = true;
    dialog->show(scene);
    settle();
    tap({10, 10});
    settle();
    // Counts the scene's children and does not ask the dialog, which may be gone once the scene
    // has let go of it.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(brxUIDialogTest, ContentOnThePanelGetsItsTouchesFirst) {
    TestDialog* dialog = makeDialog();
    // With this on, a touch that got past the button would hide the dialog, so the parent check at
    // the end also covers swallowing.
    dialog->hideOnTouchEnded = true;
    engine::Node* button = engine::Node::create();
    dialog->getBackground()->addChild(button);
    int pressed = 0;
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    // Counts the press and returns true, which claims the touch. The listener does not test the
    // position, so the button needs no size.
    listener->onTouchBegan = [&pressed](engine::Touch*, engine::Event*) { return ++pressed > 0; };
    director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    dialog->show(scene);
    tap({360, 640});
    settle();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(brxUIDialogTest, TheMaskColourTakesEffectAtTheNextShow) {
    TestDialog* dialog = makeDialog();
    EXPECT_EQ(dialog->getFillColour(), engine::Colour4(0, 0, 0, 170));
    dialog->setBgColor({10, 20, 30, 40});
    // The setter only stores the colour; show copies it into the fill.
    EXPECT_EQ(dialog->getFillColour(), engine::Colour4(0, 0, 0, 170));
    dialog->show(scene);
    EXPECT_EQ(dialog->getFillColour(), engine::Colour4(10, 20, 30, 40));
    EXPECT_EQ(dialog->getContentSize(), director()->getWinSize());
}

TEST_F(brxUIDialogTest, TheActionSettersHoldOneReferenceOnWhatTheyKeep) {
    engine::Retained<engine::ScaleTo> first(engine::ScaleTo::create(1, 2));
    engine::Retained<engine::ScaleTo> second(engine::ScaleTo::create(1, 3));
    tick(0);  // the release pool lets go of both actions
    // Counts are compared with this base, so just the references taken by the dialog show up.
    const unsigned base = first->referenceCount();
    {
        engine::Retained<TestDialog> dialog(makeDialog());
        dialog->setShowAct(first.get());
        // A repeated set must not add a second reference, so the count stays at base + 1.
        dialog->setShowAct(first.get());
        EXPECT_EQ(first->referenceCount(), base + 1);
        dialog->setShowAct(second.get());
        EXPECT_EQ(first->referenceCount(), base);
        dialog->setHideAct(first.get());
        EXPECT_EQ(dialog->getShowAct(), second.get());
        EXPECT_EQ(dialog->getHideAct(), first.get());
        // After this the Retained is the last holder, so the dialog is destroyed at the closing
        // brace and both actions return to the base count.
        tick(0);  // the release pool lets go of the dialog; the Retained holds it
    }
    EXPECT_EQ(first->referenceCount(), base);
    EXPECT_EQ(second->referenceCount(), base);
}

TEST_F(brxUIDialogTest, TheCleanupFlagDecidesWhetherAHiddenDialogKeepsItsTimers) {
    for (bool cleanup : {false, true}) {
        TestDialog* dialog = makeDialog();
        engine::Retained<TestDialog> keep(dialog);
        dialog->cleanupOnHide = cleanup;
        // The timer is set before the dialog is shown, so it goes through a full show and hide.
        // Its callback does nothing, as the test asks only whether it is still scheduled.
        dialog->schedule([](float) {}, 1.0f, "timer");
        dialog->show(scene);
        settle();
        dialog->hide();
        settle();
        ASSERT_EQ(dialog->getParent(), nullptr);
        EXPECT_EQ(dialog->isScheduled("timer"), !cleanup) << "cleanup " << cleanup;
    }
}

}  // namespace
