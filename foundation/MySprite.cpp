/*
 * A button that moves between a released and a pressed look as touches come and go, and fires its
 * callback through `activate`. `create` makes the sprite, stores the callback and registers the
 * listener, in that order. A claimed touch shows the press, and its end or cancellation undoes it.
 * Firing happens at the beginning or at the end of the touch, as `calledBegin` says, and `enabled`
 * is tested both when the touch is claimed and when the button fires.
 */
#include "foundation/MySprite.h"

#include <utility>

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "foundation/Audio.h"
#include "foundation/NodeFunctions.h"

namespace {

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

MySprite* MySprite::create(const std::string& name, Callback callback) {
    // One character is too short: a lone "#" would leave no frame name after it.
    if (name.size() < 2) return nullptr;
    auto* sprite = new MySprite();
    // A frame or file that cannot be found leaves the plain empty sprite, which still listens.
    if (name[0] == '#')
        sprite->initFrameName(name.substr(1));
    else
        sprite->init(name);
    sprite->autorelease();
    sprite->initWithCallback(std::move(callback));
    sprite->initListener();
    return sprite;
}

MySprite::~MySprite() = default;

bool MySprite::init(const std::string& file) {
    const bool result = Sprite::init();
    // The result of the load is dropped, so a picture that is missing does not make `init` fail.
    initWithFile(file);
    return result;
}

bool MySprite::initFrameName(const std::string& frame) {
    const bool result = Sprite::init();
    initWithSpriteFrameName(frame);
    return result;
}

bool MySprite::initWithCallback(Callback newCallback) {
    setAnchorPoint({0.5f, 0.5f});
    callback = std::move(newCallback);
    enabled = true;
    selectedMark = false;
    return true;
}

void MySprite::initListener() {
    // A second call replaces the first listener, so one touch is not handled twice. The new
    // listener swallows touches again, whatever `setSwallTouchs` had chosen. The lambdas below
    // hold a bare `this` and rely on the listener going no later than the button.
    if (listener) dispatcher()->removeEventListener(listener);
    listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    // A touch the system takes away must not leave the button grey and pressed.
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void MySprite::activate() {
    // Tested here as well as in `onTouchBegan`, because the button may be disabled between the
    // start and the end of a touch, and because outside code may call this directly.
    if (!enabled || !callback) return;
    if (endablePlayDefaultSound) Audio::getInstance()->playDefaultEffect();
    // A copy, so a callback that sets a new one does not destroy itself while it runs.
    Callback fire = callback;
    fire(this);
}

void MySprite::setEnabled(bool enable) { enabled = enable; }

void MySprite::setSwallTouchs(bool swallow) {
    if (listener) listener->setSwallowTouches(swallow);
}

void MySprite::setCalledBegin() { calledBegin = true; }

void MySprite::setVisible(bool visible) {
    Sprite::setVisible(visible);
    // Showing the button also enables it, so a button that must be visible but disabled needs
    // `setEnabled(false)` after this call, not before it.
    enabled = visible;
}

void MySprite::setScale(float scale) {
    // The base class does the scaling and `baseScale` remembers the value for `showReleased`. Code
    // that scales for a moment goes through `Sprite::setScale` or `changeScale`, which leave
    // `baseScale` alone.
    Sprite::setScale(scale);
    baseScale = scale;
}

void MySprite::changeScale(float scale) { Sprite::setScale(scale); }

void MySprite::setEnableChangeScale(bool enable, float value) {
    enableChangeScale = enable;
    changeScaleValue = value;
}

bool MySprite::isVisibleInScene() const { return g_isVisibleInSecene(this); }

engine::Rect MySprite::rect() const {
    const engine::Size size = getContentSize();
    const engine::Point anchor = getAnchorPoint();
    // A 100 × 40 button centred on (200, 100) gives the rectangle (150, 80, 100, 40).
    return {getPositionX() - size.width * anchor.x, getPositionY() - size.height * anchor.y, size.width, size.height};
}

MySprite::Callback MySprite::getTouchReleaseCallBack() { return touchReleaseCallBack; }
void MySprite::setTouchReleaseCallBack(Callback releaseCallBack) { touchReleaseCallBack = std::move(releaseCallBack); }
bool MySprite::getEndablePlayDefaultSound() { return endablePlayDefaultSound; }
void MySprite::setEndablePlayDefaultSound(bool enable) { endablePlayDefaultSound = enable; }
bool MySprite::getEndableChangeColor() { return endableChangeColor; }
void MySprite::setEndableChangeColor(bool enable) { endableChangeColor = enable; }
float MySprite::getResponseScale() { return responseScale; }
void MySprite::setResponseScale(float scale) { responseScale = scale; }

bool MySprite::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!enabled || !isVisibleInScene() || !isInHitRect(touch)) return false;
    showPressed();
    // With `calledBegin` set the tap fires here, and `onTouchEnded` leaves firing out, so one tap
    // fires once.
    if (calledBegin) activate();
    return true;
}

void MySprite::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // The look is restored before either callback runs, so a colour or scale set by a callback is
    // not overwritten by this release.
    showReleased();
    if (touchReleaseCallBack) {
        // Copied for the same reason as in `activate`: the callback may set another release
        // callback while it runs.
        Callback released = touchReleaseCallBack;
        released(this);
    }
    // `activate` itself looks at `enabled` again.
    if (isInHitRect(touch) && !calledBegin && isVisibleInScene()) activate();
}

void MySprite::onTouchCancelled(engine::Touch*, engine::Event*) { showReleased(); }

void MySprite::showPressed() {
    if (endableChangeColor) setColour(engine::Colour3::grey);
    // The qualified call passes by this class's `setScale`, which would store the pressed scale in
    // `baseScale` and leave nothing to go back to.
    if (enableChangeScale) Sprite::setScale(changeScaleValue);
}

void MySprite::showReleased() {
    if (endableChangeColor) setColour(preColor);
    if (enableChangeScale) Sprite::setScale(baseScale);
}

bool MySprite::isInHitRect(const engine::Touch* touch) const {
    const engine::Size size = getContentSize();
    // An empty button (a picture that could not be found) is hit by no touch at all, not even
    // one on the single point where it stands.
    if (size.width <= 0 || size.height <= 0) return false;
    // The rectangle grows or shrinks about the centre of the content. With a 100 × 40 content and
    // a `responseScale` of 1.5 it starts at (-25, -10) and measures 150 × 60, so touches up to 25
    // points beside the picture still hit.
    const engine::Point local = convertTouchToNodeSpace(touch);
    const float width = size.width * responseScale;
    const float height = size.height * responseScale;
    return engine::Rect((size.width - width) / 2, (size.height - height) / 2, width, height).containsPoint(local);
}
