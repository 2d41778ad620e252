/*
 * Checks what happens when a step of an action stops its own node's actions, starts new ones, or
 * removes the node while the manager is still stepping it. Callbacks write their names to
 * `journal`, and the spy nodes add entries for their clean-up and destruction, so a test can tell
 * which steps ran and whether a node still lives. Each test starts actions on a node, advances
 * frames with `tick` and then reads the journal, the running count or the position. Once a node is
 * reported destroyed, only the journal and the scene may be consulted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Repeat.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "engine/action/TargetedAction.h"
#include "support/EngineFixture.h"

namespace action_tests {
namespace {

using namespace engine;
using testing_support::EngineFixture;
using testing_support::SpyNode;

// Stopping and removing from inside a step, on nodes of a running scene under the director.
class StoppingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
        // The node shares the journal with the callbacks and writes entries under its own name,
        // such as "node.cleanup".
        node = SpyNode::create("node", &journal);
        scene->addChild(node);
    }
    CallFunction* note(const std::string& name) {
        return CallFunction::create([this, name] { journal.push_back(name); });
    }
    CallFunction* stopAll() {
        // `node` is read when the step runs, not when it is created. The stop therefore arrives
        // from inside the update of the very action that holds this step.
        return CallFunction::create([this] { node->stopAllActions(); });
    }
    // Matches a whole entry and tells only whether it occurred, not how often or in what order.
    bool noted(const std::string& entry) const {
        for (const std::string& e : journal)
            if (e == entry) return true;
        return false;
    }

    Scene* scene = nullptr;
    SpyNode* node = nullptr;  // owned by the scene
    std::vector<std::string> journal;
};

TEST_F(StoppingTest, ASequenceStoppedByOneOfItsStepsGoesNoFurther) {
    node->runAction(Sequence::create({note("before"), stopAll(), note("after"), MoveBy::create(1, {10, 0})}));
    // The steps before the move use no time, so without the stop this single tick would also run
    // "after" and finish the move.
    tick(1);
    EXPECT_TRUE(noted("before"));
    EXPECT_FALSE(noted("after"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    tick(1);
    EXPECT_EQ(node->getPositionX(), 0);
}

// `wrap` is a plain function pointer, so a lambda used for it cannot capture. It returns `Action*`
// because an endless repeat is not a finite-time action.
struct NestingCase {
    std::string name;
    // Wraps the steps "stop all, then note 'after'" in some composite.
    Action* (*wrap)(FiniteTimeAction* stop, FiniteTimeAction* after);
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// `NestingCase`. Failures then show the name instead of raw bytes.
void PrintTo(const NestingCase& c, std::ostream* os) { *os << c.name; }

class StoppingInsideTest : public StoppingTest, public ::testing::WithParamInterface<NestingCase> {};

TEST_P(StoppingInsideTest, NoCompositeStepsOnceStoppedFromInside) {
    // The table holds only function pointers. The actions are built here, once the fixture and its
    // node exist.
    node->runAction(GetParam().wrap(stopAll(), note("after")));
    tick(1);
    // A second frame catches a composite that held back in the first but goes on in the next.
    tick(1);
    EXPECT_FALSE(noted("after"));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// The last argument turns `name` into part of the test's name, so each has to be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Composites, StoppingInsideTest,
                         ::testing::Values(NestingCase{"nestedSequence",
                                                       [](FiniteTimeAction* stop, FiniteTimeAction* after) -> Action* {
                                                           // The stop happens in the inner sequence while
                                                           // "after" belongs to the outer one, so the outer has
                                                           // to notice it too.
                                                           return Sequence::create(
                                                               Sequence::create(Delay::create(0.5f), stop), after);
                                                       }},
                                           NestingCase{"spawn",
                                                       [](FiniteTimeAction* stop, FiniteTimeAction* after) -> Action* {
                                                           // Both children are due in the first step, so the
                                                           // spawn must check between them.
                                                           return Spawn::create(stop, after);
                                                       }},
                                           NestingCase{"repeat",
                                                       [](FiniteTimeAction* stop, FiniteTimeAction* after) -> Action* {
                                                           // Neither the rest of the current run nor the two
                                                           // runs still to come may happen.
                                                           return Repeat::create(Sequence::create(stop, after), 3);
                                                       }},
                                           NestingCase{"repeatForever",
                                                       [](FiniteTimeAction* stop, FiniteTimeAction* after) -> Action* {
                                                           return RepeatForever::create(Sequence::create(stop, after));
                                                       }},
                                           NestingCase{"easedSequence",
                                                       [](FiniteTimeAction* stop, FiniteTimeAction* after) -> Action* {
                                                           // The sequence lasts 1.5 s. After 1 s the sine curve
                                                           // is at about 0.87, or 1.3 s, well past the stop at
                                                           // 0.5 s, so "after" would be due in the same step.
                                                           return EaseSineOut::create(Sequence::create(
                                                               Delay::create(0.5f), stop, after, Delay::create(1)));
                                                       }}),
                         [](const ::testing::TestParamInfo<NestingCase>& info) { return info.param.name; });

TEST_F(StoppingTest, ANewFlightStartedFromAStepReplacesTheOldOneWhoseLastStepNeverRuns) {
    // A prop's flight home is restarted from inside a step of its current flight.
    CallFunction* restart = CallFunction::create([this] {
        // The stop has to come first: in the opposite order it would remove the new flight as
        // well.
        node->stopAllActions();
        node->runAction(Sequence::create(MoveBy::create(0, {1, 0}), note("second flight over")));
    });
    node->runAction(Sequence::create({MoveBy::create(0.5f, {10, 0}), restart, note("first flight over")}));
    tick(0.5f);
    // The one action left is the new flight; the old one is gone although its step is what started
    // it.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    tick(0.1f);
    EXPECT_FALSE(noted("first flight over"));
    EXPECT_TRUE(noted("second flight over"));
    // 10 from the first flight, plus 1 from the zero-length move of the second.
    EXPECT_NEAR(node->getPositionX(), 11, 1e-4f);
}

TEST_F(StoppingTest, RemoveSelfTakesTheNodeOutCleansItUpAndItDiesAfterTheStep) {
    // This move has most of its 10 s ahead, so it is still running when the sequence removes the
    // node, and the removal has to end it too.
    node->runAction(MoveBy::create(10, {100, 0}));
    node->runAction(Sequence::create({Delay::create(0.5f), RemoveSelf::create(), note("after removal")}));
    tick(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(noted("after removal"));
    EXPECT_TRUE(noted("node.cleanup"));
    // Nothing else owned the node: it is gone once the step is over.
    EXPECT_TRUE(noted("node.destroyed"));
    // Another frame has to pass without any action reaching for the node. `node` now dangles and
    // must not be used.
    tick(0.5f);
}

TEST_F(StoppingTest, RemoveSelfWithoutCleanUpKeepsTheNodesActions) {
    // Removal drops the scene's hold on the node, so this reference is what lets the test go on
    // using it.
    Retained<SpyNode> keeper(node);
    node->runAction(MoveBy::create(10, {100, 0}));
    node->runAction(Sequence::create(Delay::create(0.5f), RemoveSelf::create(false)));
    tick(0.5f);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    EXPECT_FALSE(noted("node.cleanup"));
    // The sequence ended with its removal step; the one left is the 10 s move.
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    // Detached, its move waits; back in the scene, it goes on.
    float x = node->getPositionX();
    tick(1);
    EXPECT_EQ(node->getPositionX(), x);
    scene->addChild(node);
    tick(1);
    EXPECT_GT(node->getPositionX(), x);
}

TEST_F(StoppingTest, ATargetDestroyedInsideItsOwnStepIsSafe) {
    // The only owner lets go of the node from inside a step on that node.
    node->runAction(
        Sequence::create({note("first"), CallFunction::create([this] { node->removeFromParentAndCleanup(true); }),
                          MoveBy::create(1, {10, 0}), note("never")}));
    tick(0.25f);
    // The node died although later steps of its sequence were pending, so the running sequence
    // must not have touched its target after the callback.
    EXPECT_TRUE(noted("node.destroyed"));
    EXPECT_FALSE(noted("never"));
    tick(1);
}

TEST_F(StoppingTest, ATargetedActionKeepsItsOtherNodeAliveAfterThatNodeLeaves) {
    auto* other = SpyNode::create("other", &journal);
    scene->addChild(other);
    // The removal runs first, so when the targeted move begins the scene has already let go of
    // `other`.
    node->runAction(Sequence::create(CallFunction::create([other] { other->removeFromParent(); }),
                                     TargetedAction::create(other, MoveBy::create(0.5f, {10, 0}))));
    tick(0.25f);
    EXPECT_FALSE(noted("other.destroyed"));
    // Reading `other` is valid only because the targeted action still holds it. Half of the 0.5 s
    // move gives 5.
    EXPECT_NEAR(other->getPositionX(), 5, 1e-4f);
    tick(0.5f);
    // The end of the sequence releases the last hold, so `other` must not be read from here on.
    EXPECT_TRUE(noted("other.destroyed"));
}

TEST_F(StoppingTest, ActionsRunBeforeTheNodeEntersWaitUntilItDoes) {
    Retained<SpyNode> later(SpyNode::create("later", &journal));
    later->runAction(Sequence::create(MoveBy::create(1, {10, 0}), note("arrived")));
    tick(1);
    EXPECT_EQ(later->getPositionX(), 0);
    scene->addChild(later.get());
    // The second spent outside the scene did not count, so the move needs this whole tick to reach
    // "arrived".
    tick(1);
    EXPECT_TRUE(noted("arrived"));
}

}  // namespace
}  // namespace action_tests
