/*
 * Draws a progress bar with two timer children of one node: the background, set to 100 %, and the
 * bar above it. The setters pass their values on to the timers and skip one that is absent.
 * Animations run on the bar's timer and not on the node, so a new one first goes through
 * `stopAllActions`, which reaches the node and both timers.
 */
#include "guilib/Classes/gui/brxUIProgressBar.h"

#include "engine/action/CallFunction.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/ui/ProgressActions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

using engine::Point;
using engine::ProgressTimer;

namespace {

// Where a direction's bar grows from and along which axis.
struct FillGeometry {
    // In fractions of the picture, with y counted upwards: top to bottom grows from y = 1, bottom
    // to top from y = 0.
    Point midpoint;
    // 1 on the axis along which the bar grows, 0 on the other.
    Point changeRate;
};

// False for an unknown direction, with `geometry` left untouched; `setDirection` then leaves the
// timers as they are.
bool fillGeometryOf(int direction, FillGeometry& geometry) {
    switch (direction) {
        case brxUIProgressBar::kLeftToRight:
            geometry = {{0, 0}, {1, 0}};
            return true;
        case brxUIProgressBar::kRightToLeft:
            geometry = {{1, 0}, {1, 0}};
            return true;
        case brxUIProgressBar::kTopToBottom:
            geometry = {{0, 1}, {0, 1}};
            return true;
        case brxUIProgressBar::kBottomToTop:
            geometry = {{0, 0}, {0, 1}};
            return true;
        default:
            return false;
    }
}

void applyFillGeometry(ProgressTimer* timer, const FillGeometry& geometry) {
    if (!timer) return;
    timer->setMidpoint(geometry.midpoint);
    timer->setBarChangeRate(geometry.changeRate);
}

}  // namespace

brxUIProgressBar* brxUIProgressBar::create(const char* bar, const char* bg) {
    auto* progressBar = new brxUIProgressBar(bar, bg);
    progressBar->init();
    progressBar->autorelease();
    progressBar->setProgressType(ProgressTimer::Type::Bar);
    return progressBar;
}

brxUIProgressBar::brxUIProgressBar(const char* bar, const char* bg) {
    // The pictures stand where the node is, placed by their own anchor (see `setAnchorPoint`).
    Node::setAnchorPoint({0, 0});
    // The background comes first: `setProgress` ends in `setDirection`, which then finds both
    // timers and gives them the same geometry.
    setProgressBg(bg);
    setProgress(bar);
}

brxUIProgressBar::~brxUIProgressBar() = default;

ProgressTimer* brxUIProgressBar::addTimer(const char* name, int z) {
    ProgressTimer* timer = ProgressTimer::create(brx_CreateSprite(name));
    addChild(timer, z);
    return timer;
}

// Takes the member by reference so that it is null afterwards; the null checks in the other
// methods depend on that.
void brxUIProgressBar::removeTimer(ProgressTimer*& timer) {
    if (!timer) return;
    removeChild(timer, true);
    timer = nullptr;
}

void brxUIProgressBar::setProgressBg(const char* name) {
    removeTimer(bgTimer);
    if (!name) return;
    bgTimer = addTimer(name, 0);
    // Removing a background returns before this line, so the node keeps its last size.
    setContentSize(bgTimer->getContentSize());
    bgTimer->setPercentage(100);
}

void brxUIProgressBar::setProgress(const char* name) {
    removeTimer(barTimer);
    if (!name) return;
    barTimer = addTimer(name, 1);
    // Of the old bar's settings only the direction carries over; type, percentage, colour and
    // anchor have to be set again on the new one.
    setDirection(direction);
}

void brxUIProgressBar::setProgressType(ProgressTimer::Type type) {
    if (barTimer) barTimer->setType(type);
}

void brxUIProgressBar::setDirection(int newDirection) {
    direction = newDirection;
    FillGeometry geometry;
    if (!fillGeometryOf(direction, geometry)) return;
    applyFillGeometry(barTimer, geometry);
    applyFillGeometry(bgTimer, geometry);
    // Setting the same percentage again shows the new direction at once.
    if (barTimer) barTimer->setPercentage(barTimer->getPercentage());
}

void brxUIProgressBar::setPercentage(float percentage) {
    if (barTimer) barTimer->setPercentage(percentage);
}

float brxUIProgressBar::getPercentage() const { return barTimer ? barTimer->getPercentage() : 0; }

void brxUIProgressBar::animToVal(float duration, float to, engine::CallFunction* done) {
    runProgress(engine::ProgressTo::create(duration, to), done);
}

void brxUIProgressBar::animFromValToVal(float duration, float from, float to, engine::CallFunction* done) {
    runProgress(engine::ProgressFromTo::create(duration, from, to), done);
}

void brxUIProgressBar::runProgress(engine::FiniteTimeAction* move, engine::CallFunction* done) {
    // Drops an earlier animation together with its final step, so the earlier `done` does not run.
    stopAllActions();
    // Without a bar nothing is animated and `done` is not called.
    if (!barTimer) return;
    engine::CallFunction* finish = nullptr;
    if (done) {
        // The animation runs on the inner timer, which would become the target of a step in its
        // sequence; the done callback is meant to learn of the progress bar instead.
        engine::Retained<engine::CallFunction> callback(done);
        // The captured `callback` keeps `done` alive as long as this step exists, so the caller
        // need not hold it.
        finish = engine::CallFunction::create([this, callback] {
            callback->setTarget(this);
            callback->execute();
        });
    }
    barTimer->runAction(engine::Sequence::create(move, finish));
}

// The node's own version alone would leave a bar animation running, since that belongs to
// `barTimer`.
void brxUIProgressBar::stopAllActions() {
    Node::stopAllActions();
    if (barTimer) barTimer->stopAllActions();
    if (bgTimer) bgTimer->stopAllActions();
}

void brxUIProgressBar::setAnchorPoint(const Point& anchor) {
    if (barTimer) barTimer->setAnchorPoint(anchor);
    if (bgTimer) bgTimer->setAnchorPoint(anchor);
}

void brxUIProgressBar::setProgressColor(const engine::Colour3& colour) {
    if (barTimer) barTimer->setColour(colour);
}
