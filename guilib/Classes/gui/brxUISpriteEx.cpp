/*
 * Implements a touchable sprite that turns raw touches into a press with optional zoom, second
 * picture, sound and callbacks. Entering the scene registers a listener for the current touch
 * mode. Its handlers convert each touch to the sprite's own space and pass it to shared begin,
 * move and end steps, so both modes follow the same click rules. Those steps communicate through
 * the flags for inside, moved and down picture, which each accepted begin resets. The factories
 * differ mainly in which picture names, size and zoom setting they leave behind, and later presses
 * and label changes depend on these.
 */
#include "guilib/Classes/gui/brxUISpriteEx.h"

#include "engine/action/CallFunction.h"
#include "engine/action/ScaleTo.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "guilib/Classes/gui/brxLabelFunctions.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"
#include "guilib/Classes/gui/brxSoundFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

using engine::Point;
using engine::Touch;

namespace {

constexpr float kZoomSeconds = 0.1f;
// The tag of the press zoom, so a new zoom replaces one still under way and nothing else.
constexpr int kZoomActionTag = 0x62785A01;

// The texture's luminance in all three channels with its alpha; the sprite's colour and
// opacity do not tint it.
const char* const kGreyFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texel.a);
}
)";

engine::EventDispatcher* dispatcher() { return engine::Director::getInstance()->getEventDispatcher(); }

}  // namespace

std::string brxUISpriteEx::m_touchMusic;

// The release pool holds the new sprite's reference, so a caller must add it to a parent or retain
// it to keep it.
brxUISpriteEx* brxUISpriteEx::makeEmpty() {
    auto* sprite = new brxUISpriteEx();
    sprite->init();
    sprite->autorelease();
    return sprite;
}

brxUISpriteEx* brxUISpriteEx::create() { return makeEmpty(); }

brxUISpriteEx* brxUISpriteEx::create(const std::string& frameName) {
    brxUISpriteEx* sprite = makeEmpty();
    sprite->setNormalSpriteFrame(frameName);
    sprite->zoomOnTouch = true;
    return sprite;
}

brxUISpriteEx* brxUISpriteEx::create(const std::string& frameName, engine::Node* child) {
    brxUISpriteEx* sprite = create(frameName);
    if (child) {
        brx_ToNodeCenter(child, sprite);
        sprite->addChild(child);
    }
    return sprite;
}

brxUISpriteEx* brxUISpriteEx::create(const std::string& normalName, const std::string& downName) {
    brxUISpriteEx* sprite = makeEmpty();
    sprite->setNormalSpriteFrame(normalName);
    sprite->downFrameName = downName;
    return sprite;
}

brxUISpriteEx* brxUISpriteEx::createWithString(const std::string& text) {
    brxUISpriteEx* sprite = makeEmpty();
    sprite->zoomOnTouch = true;
    // No normal picture name is set at this point, so the sprite takes its size from the label.
    sprite->_initWithString(text);
    return sprite;
}

brxUISpriteEx* brxUISpriteEx::createWitNode(engine::Node* node) {
    brxUISpriteEx* sprite = makeEmpty();
    sprite->zoomOnTouch = true;
    if (node) {
        // The size has to be set before centring, since the sprite has no picture to give it one.
        sprite->setContentSize(node->getContentSize());
        brx_ToNodeCenter(node, sprite);
        sprite->addChild(node);
    }
    return sprite;
}

brxUISpriteEx* brxUISpriteEx::createWithSpriteFrameName(const std::string& name) {
    brxUISpriteEx* sprite = makeEmpty();
    // Keeping the name lets the end of a press restore this picture after a down picture; that
    // restore goes through `brx_GetSpriteFrame`, unlike the lookup below.
    sprite->normalFrameName = name;
    // The engine logs a frame it cannot find and leaves the sprite empty.
    sprite->setSpriteFrame(name);
    return sprite;
}

brxUISpriteEx* brxUISpriteEx::createWithSpriteFrame(engine::SpriteFrame* frame) {
    brxUISpriteEx* sprite = makeEmpty();
    // No name is stored for a frame given directly, so a label added later by `_initWithString`
    // resizes the sprite to the label.
    if (frame) sprite->setSpriteFrame(frame);
    return sprite;
}

brxUISpriteEx::~brxUISpriteEx() {
    engine::assignRetained(beginTouchCallback, static_cast<engine::CallFunction*>(nullptr));
    engine::assignRetained(endTouchCallback, static_cast<engine::CallFunction*>(nullptr));
}

// --- Listening ------------------------------------------------------------------------------

void brxUISpriteEx::onEnter() {
    Sprite::onEnter();
    registerListener();
}

void brxUISpriteEx::onExit() {
    // Removing by target also reaches the listener from `onEnter`, which is not recorded in
    // `listener`. The lambdas hold a bare `this`, so they must not stay registered once the sprite
    // is gone.
    dispatcher()->removeEventListenersForTarget(this, false);
    Sprite::onExit();
}

void brxUISpriteEx::regTouchEvent() { listener = registerListener(); }

// Works on the recorded listener only and leaves `touchEnabled` alone, which is the flag the
// handlers test.
void brxUISpriteEx::setTouchEnable(bool enable) {
    if (enable == touchEnableState) return;
    touchEnableState = enable;
    if (listener) {
        dispatcher()->removeEventListener(listener.get());
        listener = nullptr;
    }
    if (enable) regTouchEvent();
}

// Reads `touchMode` and `swallowTouches` once, at registration, so changing either later affects
// only the next listener made. The lambdas call the virtual handlers, so a subclass override
// receives the touches.
engine::EventListener* brxUISpriteEx::registerListener() {
    engine::EventListener* made = nullptr;
    if (touchMode == OneByOne) {
        auto* oneByOne = engine::TouchOneByOneListener::create();
        oneByOne->setSwallowTouches(swallowTouches);
        oneByOne->onTouchBegan = [this](Touch* touch, engine::Event* event) { return TouchBegin(touch, event); };
        oneByOne->onTouchMoved = [this](Touch* touch, engine::Event* event) { TouchMoved(touch, event); };
        oneByOne->onTouchEnded = [this](Touch* touch, engine::Event* event) { TouchEnded(touch, event); };
        made = oneByOne;
    } else if (touchMode == AllAtOnce) {
        auto* allAtOnce = engine::TouchAllAtOnceListener::create();
        allAtOnce->onTouchesBegan = [this](const std::vector<Touch*>& touches, engine::Event* event) {
            TouchesBegan(touches, event);
        };
        allAtOnce->onTouchesMoved = [this](const std::vector<Touch*>& touches, engine::Event* event) {
            TouchesMoved(touches, event);
        };
        allAtOnce->onTouchesEnded = [this](const std::vector<Touch*>& touches, engine::Event* event) {
            TouchesEnded(touches, event);
        };
        made = allAtOnce;
    }
    if (made) dispatcher()->addEventListenerWithSceneGraphPriority(made, this);
    return made;
}

// --- Entry points ---------------------------------------------------------------------------

bool brxUISpriteEx::TouchBegin(Touch* touch, engine::Event*) {
    if (!touchEnabled || !isVisibleInScene(this)) return false;
    return _onTouchBegin(convertTouchToNodeSpace(touch));
}

void brxUISpriteEx::TouchMoved(Touch* touch, engine::Event*) {
    _onTouchMove(convertTouchToNodeSpace(touch), convertToNodeSpace(touch->getPreviousLocation()));
}

void brxUISpriteEx::TouchEnded(Touch* touch, engine::Event*) { _onTouchEnd(convertTouchToNodeSpace(touch)); }

bool brxUISpriteEx::firstTouchPoint(const std::vector<Touch*>& touches, Point& point) const {
    // The emptiness test must come before `front()`. On false, `point` is left as the caller
    // passed it.
    if (touches.empty() || !parentVisible(this) || !touchEnabled) return false;
    point = convertTouchToNodeSpace(touches.front());
    return true;
}

void brxUISpriteEx::TouchesBegan(const std::vector<Touch*>& touches, engine::Event*) {
    Point point;
    if (firstTouchPoint(touches, point)) _onTouchBegin(point);
}

void brxUISpriteEx::TouchesMoved(const std::vector<Touch*>& touches, engine::Event*) {
    Point point;
    // Reading `front()` again is valid here because a true result means the list is not empty.
    if (firstTouchPoint(touches, point))
        _onTouchMove(point, convertToNodeSpace(touches.front()->getPreviousLocation()));
}

void brxUISpriteEx::TouchesEnded(const std::vector<Touch*>& touches, engine::Event*) {
    Point point;
    if (firstTouchPoint(touches, point)) _onTouchEnd(point);
}

// --- Press, move and end --------------------------------------------------------------------

engine::Rect brxUISpriteEx::hitRect() const {
    const engine::Size size = getContentSize();
    const float left = touchInsets.origin.x;
    const float bottom = touchInsets.origin.y;
    const float right = touchInsets.size.width;
    const float top = touchInsets.size.height;
    return {-left, -bottom, size.width + left + right, size.height + bottom + top};
}

bool brxUISpriteEx::_onTouchBegin(const Point& point) {
    if (!isVisible() || !touchEnabled) return false;
    // Flags from the previous press are cleared even when this one starts outside, because
    // `_onTouchEnd` resets `inside` only after a click.
    moved = false;
    downShown = false;
    inside = hitRect().containsPoint(point);
    if (inside) {
        if (zoomOnTouch) zoomTo(baseScale + zoomDelta);
        if (!downFrameName.empty()) {
            downShown = true;
            setSpriteFrame(brx_GetSpriteFrame(downFrameName));
        }
        runCallback(beginTouchCallback);
    }
    // `TouchBegin` passes this on to claim the touch, but `TouchesBegan` drops it. In all-at-once
    // mode a press that began outside can therefore still reach move and end, where the false
    // `inside` keeps it from being a click.
    return inside;
}

// Compares consecutive positions, not the distance from the start. With the default threshold of
// 30, ten steps of 20 leave the click intact, a step of exactly 30 does too, and one of 31 sets
// `moved` until the next press.
void brxUISpriteEx::_onTouchMove(const Point& point, const Point& previousPoint) {
    if (!isVisible() || !touchEnabled) return;
    // Only a single fast step spoils a click: a slow drag of any length stays one.
    if (point.distance(previousPoint) > static_cast<float>(moveThreshold)) moved = true;
    // Once the finger has left, coming back does not make the press a click again.
    if (inside) inside = hitRect().containsPoint(point);
}

void brxUISpriteEx::_onTouchEnd(const Point& point) {
    if (!isVisible() || !touchEnabled) return;
    // The click callback may drop the last owner of the sprite.
    engine::KeepAlive keep(this);
    // Scale and picture are restored before the click test, so a press that was dragged away or
    // spoiled also returns to its resting look.
    if (zoomOnTouch) zoomTo(baseScale);
    if (!normalFrameName.empty() && downShown) setSpriteFrame(brx_GetSpriteFrame(normalFrameName));
    if (!isClick(point)) return;
    if (playSound && !clickSound().empty()) brx_PlayEffect(clickSound(), false, false);
    runCallback(endTouchCallback);
    // Another end without a new begin must not count as a second click. This write follows the
    // callback, so it relies on `keep` still holding the sprite.
    inside = false;
}

// The end point is tested again because `inside` is refreshed only by moves, and the touch may end
// somewhere no move reported.
bool brxUISpriteEx::isClick(const Point& point) const { return inside && !moved && hitRect().containsPoint(point); }

// Returns a reference to one of the two strings, so the result follows later changes to them. When
// both are empty, `_onTouchEnd` plays nothing.
const std::string& brxUISpriteEx::clickSound() const { return touchSound.empty() ? m_touchMusic : touchSound; }

// A tap shorter than the zoom time stops the growth partway, and the shrink then starts from the
// scale reached. Without the stop, both actions would drive the scale at once.
void brxUISpriteEx::zoomTo(float scale) {
    stopAllActionsByTag(kZoomActionTag);
    engine::Action* zoom = engine::ScaleTo::create(kZoomSeconds, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void brxUISpriteEx::runCallback(engine::CallFunction* action) {
    if (!action) return;
    // The target is set on each run, so a changed `sender` takes effect at the next callback and
    // one action can serve several sprites.
    action->setTarget(sender);
    action->execute();
}

// --- Accessors ------------------------------------------------------------------------------

engine::CallFunction* brxUISpriteEx::getBeginTouchCallback() { return beginTouchCallback; }

void brxUISpriteEx::setBeginTouchCallback(engine::CallFunction* action) {
    engine::assignRetained(beginTouchCallback, action);
}

engine::CallFunction* brxUISpriteEx::getEndTouchCallback() { return endTouchCallback; }

void brxUISpriteEx::setEndTouchCallback(engine::CallFunction* action) {
    engine::assignRetained(endTouchCallback, action);
}

void brxUISpriteEx::setScale(float scale) {
    Sprite::setScale(scale);
    // The press zoom adds to this value instead of multiplying it: after `setScale(0.5f)` with the
    // default delta, a press grows to 0.7 and returns to 0.5.
    baseScale = scale;
}

void brxUISpriteEx::_initWithString(const std::string& text) {
    if (label) {
        label->setString(text);
    } else {
        label = brx_CreateLabel(text);
        addChild(label);
    }
    // With a normal picture the sprite keeps that picture's size and the label is centred over it.
    // The size is settled before centring because the centre depends on it.
    if (normalFrameName.empty()) setContentSize(label->getContentSize());
    brx_ToNodeCenter(label, this);
}

void brxUISpriteEx::setString(const std::string& text) {
    if (label) label->setString(text);
}

// Called during a press, this replaces the down picture at once; the end of the press then looks
// up the new name, not the one shown when the press began.
void brxUISpriteEx::setNormalSpriteFrame(const std::string& name) {
    normalFrameName = name;
    setSpriteFrame(brx_GetSpriteFrame(name));
}

void brxUISpriteEx::setDownSpriteFrame(const std::string& name) { downFrameName = name; }

// Grey comes from a weighted sum of the texel's channels: a pure red texel gives 0.299 in all
// three, with its alpha kept.
void brxUISpriteEx::setEnableGray(bool makeGrey, bool) {
    grey = makeGrey;
    if (!grey) return;
    engine::GlProgram* program =
        engine::GlProgram::createWithSource(engine::builtin_shaders::positionTextureColourVertex, kGreyFragmentShader);
    setProgramState(engine::ProgramState::create(program));
}

void brxUISpriteEx::setTouchMusic(const std::string& name) { m_touchMusic = name; }

// Looks one level up only: the node's own flag and those of higher ancestors are not read. A node
// without a parent counts as not visible, so the all-at-once handlers ignore touches for it.
bool brxUISpriteEx::parentVisible(const engine::Node* node) {
    return node && node->getParent() && node->getParent()->isVisible();
}
