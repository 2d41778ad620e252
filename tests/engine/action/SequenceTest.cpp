/*
 * Checks how a sequence shares out a frame's time among its actions, and what becomes of that
 * under easing, reversal and a second run. Moves along x and then y show which action received
 * which part of the time, and named callbacks record order and repetition in `log`. Each test
 * starts a sequence with `run`, advances it with `tick` and compares position, log and running
 * count. Sequences that are read or started again after their end are held in a `Retained`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LocalActions.h"
#include "engine/action/CallFunction.h"
#include "engine/action/Delay.h"
#include "engine/action/EaseActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/MoveBy.h"
#include "engine/action/Sequence.h"

namespace action_tests {
namespace {

using namespace engine;

class SequenceTest : public LocalActions {
protected:
    // A step that notes its name in `log`.
    CallFunction* note(const std::string& name) {
        // The name is captured by value because the step runs in a later tick, after the caller's
        // temporary string has gone.
        return CallFunction::create([this, name] { log.push_back(name); });
    }
    std::vector<std::string> log;
};

TEST_F(SequenceTest, HandsTheTimeLeftOverToTheNextActionInTheSameStep) {
    run(Sequence::create(MoveBy::create(1, {100, 0}), MoveBy::create(1, {0, 100})));
    // The first move takes 1 s and passes 0.5 s on, so the second is half done in the same step.
    tick(1.5f);
    EXPECT_NEAR(node->getPositionX(), 100, tolerance);
    EXPECT_NEAR(node->getPositionY(), 50, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionY(), 100, tolerance);
    EXPECT_EQ(running(), 0u);
}

TEST_F(SequenceTest, LongFramesDoNotMakeItDrift) {
    // Ten half-second beats with frames of 0.75 s: beat k is due at 0.5k s, so after n frames
    // floor(1.5n) beats have sounded, two in some frames, whatever the frames' boundaries.
    std::vector<FiniteTimeAction*> beats;
    for (int i = 0; i < 10; ++i) {
        beats.push_back(Delay::create(0.5f));
        beats.push_back(note("beat"));
    }
    run(Sequence::create(beats));
    // After frame 2, at 1.5 s, the third beat is due exactly on the frame's end. 0.5 and 0.75 are
    // exact in binary, so such ties do not hang on rounding.
    const std::vector<std::size_t> expectedAfterFrame{1, 3, 4, 6, 7, 9, 10};
    for (std::size_t frame = 0; frame < expectedAfterFrame.size(); ++frame) {
        tick(0.75f);
        EXPECT_EQ(log.size(), expectedAfterFrame[frame]) << "after frame " << frame + 1;
    }
    EXPECT_EQ(running(), 0u);
}

TEST_F(SequenceTest, InstantActionsReachedInAStepHappenInThatStep) {
    run(Sequence::create(
        {MoveBy::create(0.5f, {10, 0}), note("a"), Place::create({0, 7}), note("b"), MoveBy::create(0.5f, {10, 0})}));
    tick(0.25f);
    EXPECT_TRUE(log.empty());
    // This tick ends exactly where the first move does. No time is left, yet both notes and the
    // placement must still happen now.
    tick(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    // The placement replaces the whole position, so the 10 gained by the first move is lost.
    EXPECT_NEAR(node->getPositionX(), 0, tolerance);
    EXPECT_NEAR(node->getPositionY(), 7, tolerance);
    tick(0.25f);
    // The last move starts from the placed position, not from where the first one ended: 0 + 10 *
    // 0.5 = 5.
    EXPECT_NEAR(node->getPositionX(), 5, tolerance);
}

TEST_F(SequenceTest, ItsOverrunIsWhatItsLastActionLeftOver) {
    Retained<Sequence> inner(Sequence::create(Delay::create(0.5f), Delay::create(0.25f)));
    run(Sequence::create(inner.get(), MoveBy::create(1, {100, 0})));
    // The inner sequence needs 0.75 s of this second. Its overrun of 0.25 s is what the outer
    // sequence gives to the move, a quarter of 100.
    tick(1);
    EXPECT_TRUE(inner->isDone());
    EXPECT_NEAR(inner->getOverrun(), 0.25f, tolerance);
    EXPECT_NEAR(node->getPositionX(), 25, tolerance);
}

TEST_F(SequenceTest, SkipsMissingActionsAndAnEmptyOneEndsAtItsFirstStep) {
    // The null entry is dropped when the sequence is built, which leaves no actions at all.
    Retained<Sequence> empty(Sequence::create(std::vector<FiniteTimeAction*>{nullptr}));
    EXPECT_EQ(empty->getActions().size(), 0u);
    run(empty.get());
    EXPECT_EQ(running(), 1u);
    tick(0.1f);
    EXPECT_EQ(running(), 0u);
    // Nothing used any time, so the whole step counts as overrun.
    EXPECT_NEAR(empty->getOverrun(), 0.1f, tolerance);
}

TEST_F(SequenceTest, UnderAnEaseFollowsTheCurveAcrossItsActions) {
    run(EaseIn::create(Sequence::create({MoveBy::create(1, {100, 0}), note("middle"), MoveBy::create(1, {0, 100})}),
                       2));
    // Progress 0.5 eases to 0.25: half way through the first move.
    tick(1);
    // The sequence lasts 2 s, and 0.25 of that is 0.5 s: half of the first move.
    EXPECT_NEAR(node->getPositionX(), 50, tolerance);
    EXPECT_TRUE(log.empty());
    // Progress 0.75 eases to 0.5625: the first move is over, the step in the middle ran once.
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, tolerance);
    // 0.5625 of 2 s is 1.125 s, so the second move has had 0.125 s: 12.5.
    EXPECT_NEAR(node->getPositionY(), 12.5, tolerance);
    tick(0.5f);
    // The log is compared as a whole, so a middle step repeated by a later update would fail here.
    EXPECT_EQ(log, std::vector<std::string>{"middle"});
    EXPECT_EQ(node->getPosition(), Point(100, 100));
    EXPECT_EQ(running(), 0u);
}

TEST_F(SequenceTest, UnderAnOvershootingEaseTheLastActionSwingsBack) {
    run(EaseBackOut::create(Sequence::create(note("start"), MoveBy::create(1, {100, 0}))));
    tick(0.5f);
    // At half time the curve stands at 1.0876975, beyond the end. The last action has to accept
    // progress above 1 instead of being cut off at 100.
    EXPECT_NEAR(node->getPositionX(), 108.76975, tolerance);
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 100, tolerance);
    EXPECT_EQ(log, std::vector<std::string>{"start"});
}

TEST_F(SequenceTest, ReverseRunsTheReversedActionsInTheOppositeOrder) {
    Retained<Sequence> there(Sequence::create(MoveBy::create(1, {10, 0}), MoveBy::create(1, {0, 10})));
    // A clone makes the trip, so `there` itself has never run when it is reversed.
    run(there->clone());
    tick(2);
    EXPECT_EQ(node->getPosition(), Point(10, 10));
    run(there->reverse());
    // The move along y is undone first, so after one second only x still has its 10.
    tick(1);
    EXPECT_NEAR(node->getPositionX(), 10, tolerance);
    EXPECT_NEAR(node->getPositionY(), 0, tolerance);
    tick(1);
    EXPECT_NEAR(node->getPositionX(), 0, tolerance);
    // A step with no reverse makes the whole reverse impossible.
    EXPECT_EQ(Sequence::create(Place::create({}), Delay::create(1))->reverse(), nullptr);
}

TEST_F(SequenceTest, CanBeRunAgainAfterItEnds) {
    Retained<Sequence> hop(Sequence::create(MoveBy::create(0.5f, {10, 0}), note("landed")));
    run(hop.get());
    tick(0.5f);
    // The same object starts afresh, and its move counts from the current x of 10, which gives 20.
    // The `Retained` keeps it alive between the two runs.
    run(hop.get());
    tick(0.5f);
    EXPECT_NEAR(node->getPositionX(), 20, tolerance);
    EXPECT_EQ(log.size(), 2u);
}

}  // namespace
}  // namespace action_tests
