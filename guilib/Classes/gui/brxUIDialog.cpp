/*
 * Splits a modal dialog into a colour layer that dims and takes the touches, and a nine-slice
 * panel, `background`, that carries the content and the animations. `initWithBackground` has to
 * come first, since without a panel `show` and `hide` skip the animation. `show` attaches the
 * layer to a parent while the panel pops in; `hide` shrinks the panel, and the last step of that
 * action calls `onHideActionEnd`, which detaches the layer. The touch listener lives from
 * `onEnter` to `onExit`, so a visible dialog still claims touches while it shrinks.
 */
#include "guilib/Classes/gui/brxUIDialog.h"

#include "engine/action/CallFunction.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/base/RefCounted.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NineSliceSprite.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

namespace {

// With the default `baseScale` of 1 and `popOvershoot` of 0.05, the panel starts at 0.95, grows to
// 1.05 in 0.15 s and settles at 1 in another 0.1 s.
constexpr float kPopGrowSeconds = 0.15f;
constexpr float kPopSettleSeconds = 0.1f;
constexpr float kPopStartBelowBase = 0.05f;
constexpr float kShrinkSeconds = 0.2f;
constexpr float kShrinkBelowBase = 0.1f;
// Tags of the dialog's own panel animations, so a new `show` can stop them and nothing else.
constexpr int kShowActionTag = 0x62780001;
constexpr int kHideActionTag = 0x62780002;

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

brxUIDialog::~brxUIDialog() {
    engine::assignRetained(showAct, static_cast<engine::Action*>(nullptr));
    engine::assignRetained(hideAct, static_cast<engine::FiniteTimeAction*>(nullptr));
}

// Call it once per dialog: each call adds a new panel child and points `background` at it. The
// mask is stored as well as applied, because `show` colours the layer again from `bgColor`.
bool brxUIDialog::initWithBackground(const std::string& image, const engine::Colour4& mask) {
    initWithColour(mask);
    bgColor = mask;
    if (!image.empty()) background = brx_CreateScale9Sprite(image, engine::Size(0, 0));
    // A picture that cannot be found still gives a panel, so the pop-in and the content have
    // somewhere to go.
    if (!background) background = engine::NineSliceSprite::create();
    brx_ToNodeCenter(background, nullptr);
    addChild(background);
    return true;
}

void brxUIDialog::setBackgroundSize(float width, float height) {
    if (background) background->setPreferredSize({width, height});
}

void brxUIDialog::show(engine::Node* parent) {
    initWithColour(bgColor);
    // The parent may hold the only reference: keep the dialog alive while it changes parents.
    engine::KeepAlive keep(this);
    removeFromParentAndCleanup(false);
    showParent = parent;
    engine::Action* action = makeShowAction();
    if (!showParent) showParent = engine::Director::getInstance()->getRunningScene();
    if (background) stopPanelAnimations();
    if (action && background) {
        // A shrink cut short may have left the panel at a smaller scale, so the start is set
        // outright. A custom show action begins from this scale too.
        background->setScale(baseScale - kPopStartBelowBase);
        action->setTag(kShowActionTag);
        background->runAction(action);
    }
    if (showParent) showParent->addChild(this, zOrder);
}

void brxUIDialog::stopPanelAnimations() {
    background->stopAllActionsByTag(kHideActionTag);
    background->stopAllActionsByTag(kShowActionTag);
}

// A custom action wins even when `defaultAnimation` is off. It is cloned so that the retained
// original can serve the next `show` as well.
engine::Action* brxUIDialog::makeShowAction() const {
    if (showAct) return showAct->clone();
    if (!defaultAnimation || !background) return nullptr;
    return engine::Sequence::create(engine::ScaleTo::create(kPopGrowSeconds, baseScale + popOvershoot),
                                    engine::ScaleTo::create(kPopSettleSeconds, baseScale));
}

void brxUIDialog::hide() {
    // Leaving the parent may release the last reference while this call still runs.
    engine::KeepAlive keep(this);
    engine::FiniteTimeAction* action = makeHideAction();
    if (defaultAnimation && background && action) {
        // This also drops the pending end step of a shrink under way, so a second `hide` starts a
        // new shrink from the current scale and the dialog still leaves its parent once.
        background->stopAllActions();
        action->setTag(kHideActionTag);
        background->runAction(action);
        return;
    }
    removeFromParentAndCleanup(cleanupOnHide);
}

// Joins the shrink (custom, or down to 0.9 in 0.2 s at the default scale) to a step that ends the
// hide; without that step the dialog would stay on its parent.
engine::FiniteTimeAction* brxUIDialog::makeHideAction() {
    engine::FiniteTimeAction* shrink = nullptr;
    if (hideAct)
        shrink = hideAct->clone();
    else if (defaultAnimation)
        shrink = engine::ScaleTo::create(kShrinkSeconds, baseScale - kShrinkBelowBase);
    if (!shrink) return nullptr;
    engine::CallFunction* end = engine::CallFunction::create([this] {
        // The removal may drop the last owner; an override may still do work after it.
        engine::KeepAlive keep(this);
        onHideActionEnd();
    });
    return engine::Sequence::create(shrink, end);
}

void brxUIDialog::onHideActionEnd() { removeFromParentAndCleanup(cleanupOnHide); }

engine::Action* brxUIDialog::getShowAct() { return showAct; }

void brxUIDialog::setShowAct(engine::Action* action) { engine::assignRetained(showAct, action); }

engine::FiniteTimeAction* brxUIDialog::getHideAct() { return hideAct; }

void brxUIDialog::setHideAct(engine::FiniteTimeAction* action) { engine::assignRetained(hideAct, action); }

// Moving the panel alone leaves the dimming layer in place.
void brxUIDialog::setPosition(float x, float y) {
    if (background)
        background->setPosition(x, y);
    else
        ColourLayer::setPosition(x, y);
}

engine::Point brxUIDialog::getPosition() const {
    return background ? background->getPosition() : ColourLayer::getPosition();
}

void brxUIDialog::onEnter() {
    ColourLayer::onEnter();
    // Each entry makes a new listener, matched by the removal in `onExit`, so leaving and entering
    // again does not pile listeners up.
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void brxUIDialog::onExit() {
    dispatcher()->removeEventListenersForTarget(this, false);
    ColourLayer::onExit();
}

bool brxUIDialog::onTouchBegan(engine::Touch*, engine::Event*) { return isVisible(); }

void brxUIDialog::onTouchMoved(engine::Touch*, engine::Event*) {}

void brxUIDialog::onTouchEnded(engine::Touch*, engine::Event*) {
    if (hideOnTouchEnded) hide();
}
