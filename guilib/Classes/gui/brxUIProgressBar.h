#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"
#include "engine/ui/ProgressTimer.h"

namespace engine {
class CallFunction;
class FiniteTimeAction;
}  // namespace engine

// The UI library's progress bar: a bar picture over a background picture, both drawn through
// progress timers. The background stays at 100 %; the bar shows its percentage and can be
// animated, with a done callback at the end of the animation.
//
// The bar's own anchor is (0, 0) and never changes: `setAnchorPoint` sets the pictures' anchor
// instead, so the node's position is where the pictures' anchor point lies.
class brxUIProgressBar : public engine::Node {
public:
    // The direction the bar fills in.
    enum eProgressDirection { kLeftToRight = 0, kRightToLeft = 1, kTopToBottom = 2, kBottomToTop = 3 };

    // A bar of the bar picture (a bar-type timer) over the background picture; a null
    // background leaves the bar alone and the node without size. Auto-released.
    static brxUIProgressBar* create(const char* bar, const char* bg);

    ~brxUIProgressBar() override;

    // Replaces the background: a null name only removes the old one; otherwise a radial timer
    // of the picture at 100 % (the whole picture) at z-order 0, whose size the node takes.
    void setProgressBg(const char* name);
    // Replaces the bar: a null name only removes the old one; otherwise a timer of the picture
    // at z-order 1 in the current direction. Only `create` makes it a bar-type timer.
    void setProgress(const char* name);
    // The bar timer's type.
    void setProgressType(engine::ProgressTimer::Type type);
    // The fill direction (see `eProgressDirection`), applied to both timers at once.
    void setDirection(int direction);
    // The direction set last.
    int getDirection() const { return direction; }

    // The bar's percentage, 0 to 100 (0 without a bar).
    void setPercentage(float percentage);
    float getPercentage() const;

    // Stops every animation, then moves the bar from its percentage to `to` over `duration`
    // seconds and runs `done` (when not null) with the progress bar as its target, so a
    // node-taking action (`CallFunctionN`) receives the progress bar, not its inner timer.
    void animToVal(float duration, float to, engine::CallFunction* done);
    // The same from the percentage `from`.
    void animFromValToVal(float duration, float from, float to, engine::CallFunction* done);

    // Stops the actions of the node and of both timers.
    void stopAllActions();

    // Sets the anchor point of both timers; the node's own anchor stays (0, 0).
    void setAnchorPoint(const engine::Point& anchor) override;
    // The bar timer's colour.
    void setProgressColor(const engine::Colour3& colour);

    // The timers of the bar and of the background; null when there is no such picture.
    engine::ProgressTimer* getBarTimer() const { return barTimer; }
    engine::ProgressTimer* getBgTimer() const { return bgTimer; }

    std::string typeName() const override { return "brxUIProgressBar"; }

protected:
    // Makes the background, then the bar.
    brxUIProgressBar(const char* bar, const char* bg);

    engine::ProgressTimer* bgTimer = nullptr;   // a child at z-order 0
    engine::ProgressTimer* barTimer = nullptr;  // a child at z-order 1
    int direction = kLeftToRight;

private:
    // A progress timer of the picture, added at the z-order.
    engine::ProgressTimer* addTimer(const char* name, int z);
    // Removes the timer from the node and forgets it.
    void removeTimer(engine::ProgressTimer*& timer);
    // Stops everything, then runs the move on the bar, followed by `done` aimed at this bar.
    void runProgress(engine::FiniteTimeAction* move, engine::CallFunction* done);
};
