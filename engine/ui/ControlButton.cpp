/*
 * Runs a push button whose look follows its state and whose touches become events for registered
 * handlers. Setters for look and state change the stored values and then lay the button out again,
 * which picks the title and background to show and sizes the button around them. The listener made
 * during initialisation feeds touches to four private methods; these set the pushed and
 * highlighted flags first and send events afterwards, so handlers see the new state. Highlighting
 * also drives the zoom. Leaving the scene ends a press without sending an event.
 */
#include "engine/ui/ControlButton.h"

#include <algorithm>

#include "engine/action/MakeAutoreleased.h"
#include "engine/action/ScaleTo.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/text/Label.h"
#include "engine/text/TrueTypeLabel.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/WidgetTouch.h"

namespace engine {
namespace {

using EventType = ControlButton::EventType;

// Every event in the order handlers hear them when several happen at once.
constexpr EventType allEvents[] = {EventType::TouchDown,      EventType::DragInside, EventType::DragOutside,
                                   EventType::DragEnter,      EventType::DragExit,   EventType::TouchUpInside,
                                   EventType::TouchUpOutside, EventType::TouchCancel};

unsigned bits(EventType events) { return static_cast<unsigned>(events); }

// Looks a state up in a per-state table, falling back to the normal state's entry.
template <typename Table>
auto lookUp(const Table& table, ControlButton::State state) -> decltype(table.begin()) {
    // The result is the table's end when neither the state nor the normal state has an entry, so
    // callers compare it with end() before reading it.
    auto own = table.find(state);
    return own != table.end() ? own : table.find(ControlButton::State::Normal);
}

}  // namespace

ControlButton* ControlButton::create() {
    auto* button = new ControlButton();
    return autoreleasedIfInitialised(button, button->init());
}

ControlButton* ControlButton::create(Node* title, NineSliceSprite* background) {
    auto* button = new ControlButton();
    return autoreleasedIfInitialised(button, button->initWithTitleAndBackground(title, background));
}

ControlButton* ControlButton::create(const std::string& title, const std::string& fontName, float fontSize) {
    ControlButton* button = create();
    if (!button) return nullptr;
    button->setTitleFont(fontName, fontSize);
    button->setTitleForState(title, State::Normal);
    return button;
}

bool ControlButton::init() { return initWithTitleAndBackground(nullptr, NineSliceSprite::create()); }

bool ControlButton::initWithTitleAndBackground(Node* title, NineSliceSprite* background) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    // A repeated initialisation keeps the first listener, whose callbacks already point at this
    // button.
    if (!listener_) {
        WidgetTouchHandlers handlers;
        handlers.began = [this](Touch* touch, Event*) { return touchBegan(touch); };
        handlers.moved = [this](Touch* touch, Event*) { touchMoved(touch); };
        handlers.ended = [this](Touch* touch, Event*) { touchEnded(touch); };
        handlers.cancelled = [this](Touch* touch, Event*) { touchCancelled(touch); };
        listener_ = createWidgetTouchListener(std::move(handlers));
    }
    setBackgroundSpriteForState(background ? background : NineSliceSprite::create(), State::Normal);
    setTitleLabelForState(title, State::Normal);
    return true;
}

// --- Look per state ----------------------------------------------------------------------

void ControlButton::setTitleLabelForState(Node* title, State state) {
    // Indexing inserts a null entry for a state that had none; the lines below fill or erase it,
    // since the layout dereferences every entry. Holding the old node here keeps it alive until
    // replaceChild has compared and removed it.
    Retained<Node> old = titles_[state];
    if (title)
        titles_[state] = title;
    else
        titles_.erase(state);
    // The table is already updated at this point, so isUsed finds the old node only if another
    // state still holds it. Titles go in at z 1, above the backgrounds at 0.
    replaceChild(old.get(), title, 1);
    needsLayout();
}

Node* ControlButton::getTitleLabelForState(State state) const {
    auto it = lookUp(titles_, state);
    return it != titles_.end() ? it->second.get() : nullptr;
}

void ControlButton::setTitleForState(const std::string& text, State state) {
    // Only the state's own entry counts here, without the fallback: otherwise a text meant for the
    // highlighted state would overwrite the normal title that it borrows.
    auto own = titles_.find(state);
    if (own != titles_.end())
        if (auto* label = dynamic_cast<Label*>(own->second.get())) {
            label->setString(text);
            needsLayout();
            return;
        }
    setTitleLabelForState(TrueTypeLabel::createWithSystemFont(text, titleFontName_, titleFontSize_), state);
}

std::string ControlButton::getTitleForState(State state) const {
    // The cast gives null both for a missing title and for a node that is no label, so either
    // yields an empty string.
    auto* label = dynamic_cast<Label*>(getTitleLabelForState(state));
    return label ? label->getString() : std::string();
}

void ControlButton::setTitleColourForState(const Colour3& colour, State state) {
    titleColours_[state] = colour;
    needsLayout();
}

Colour3 ControlButton::getTitleColourForState(State state) const {
    auto it = lookUp(titleColours_, state);
    return it != titleColours_.end() ? it->second : Colour3::white;
}

void ControlButton::setTitleFont(const std::string& fontName, float fontSize) {
    // Labels that already exist keep their font; only those made later by setTitleForState use it.
    // That is why create sets the font before the title.
    titleFontName_ = fontName;
    titleFontSize_ = fontSize > 0 ? fontSize : defaultTitleFontSize;
}

void ControlButton::setBackgroundSpriteForState(NineSliceSprite* background, State state) {
    Retained<NineSliceSprite> old = backgrounds_[state];
    if (background)
        backgrounds_[state] = background;
    else
        backgrounds_.erase(state);
    replaceChild(old.get(), background, 0);
    needsLayout();
}

void ControlButton::setBackgroundSpriteFrameForState(SpriteFrame* frame, State state) {
    // A null frame still makes an empty nine-slice, so the state then has a blank background of
    // its own and no longer falls back to the normal one.
    setBackgroundSpriteForState(NineSliceSprite::createWithSpriteFrame(frame), state);
}

NineSliceSprite* ControlButton::getBackgroundSpriteForState(State state) const {
    auto it = lookUp(backgrounds_, state);
    return it != backgrounds_.end() ? it->second.get() : nullptr;
}

void ControlButton::setMargins(float horizontal, float vertical) {
    margins_ = Size(horizontal, vertical);
    needsLayout();
}

void ControlButton::replaceChild(Node* old, Node* replacement, int z) {
    if (old == replacement) return;
    // One node may serve several states; it stays a child while any of them holds it.
    if (old && old->getParent() == this && !isUsed(old)) removeChild(old, true);
    if (replacement && replacement->getParent() != this) addChild(replacement, z);
}

bool ControlButton::isUsed(const Node* node) const {
    for (const auto& entry : titles_)
        if (entry.second.get() == node) return true;
    for (const auto& entry : backgrounds_)
        if (entry.second.get() == node) return true;
    return false;
}

void ControlButton::needsLayout() {
    State state = getState();
    Node* title = getTitleLabelForState(state);
    NineSliceSprite* background = getBackgroundSpriteForState(state);
    // Nodes are compared rather than states, so a node shared by several states gets the same
    // answer at each of its entries and is not hidden again by a later one.
    for (auto& entry : titles_) entry.second->setVisible(entry.second.get() == title);
    for (auto& entry : backgrounds_) entry.second->setVisible(entry.second.get() == background);

    Size size;
    if (title) {
        Size titleSize = title->getBoundingBox().size;
        size = Size(titleSize.width + 2 * margins_.width, titleSize.height + 2 * margins_.height);
    }
    if (background) {
        // The picture's own size is used because the sprite's content size was stretched by the
        // previous layout, and measuring that would keep the button from shrinking. For example,
        // an 80 x 20 title with margins (10, 5) needs 100 x 30; with a 120 x 24 picture the button
        // becomes 120 x 30.
        const Size& picture = background->getOriginalSize();
        size = Size(std::max(size.width, picture.width), std::max(size.height, picture.height));
    }
    Node::setContentSize(size);
    Point centre(size.width / 2, size.height / 2);
    if (title) {
        // Without this test the getter's default white would replace the colour the title node
        // came with.
        if (lookUp(titleColours_, state) != titleColours_.end()) title->setColour(getTitleColourForState(state));
        title->setAnchorPoint({0.5f, 0.5f});
        title->setPosition(centre);
    }
    if (background) {
        background->setAnchorPoint({0.5f, 0.5f});
        background->setPreferredSize(size);
        background->setPosition(centre);
    }
}

// --- State -------------------------------------------------------------------------------

void ControlButton::setEnabled(bool enabled) {
    enabled_ = enabled;
    needsLayout();
}

void ControlButton::setSelected(bool selected) {
    selected_ = selected;
    needsLayout();
}

void ControlButton::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    needsLayout();
    if (zoomOnTouchDown_) zoom(highlighted_ && enabled_ && !selected_);
}

ControlButton::State ControlButton::getState() const {
    // The order sets the precedence: a selected button that is pressed shows the highlighted look,
    // and a disabled one shows the disabled look whatever else is set.
    if (!enabled_) return State::Disabled;
    if (highlighted_) return State::Highlighted;
    if (selected_) return State::Selected;
    return State::Normal;
}

void ControlButton::zoom(bool up) {
    // The resting scale is the one the button had before its first zoom up; a press that comes
    // while the zoom back still runs keeps it rather than taking a scale half-way.
    if (up && !zoomedUp_ && !getActionByTag(zoomActionTag)) restingScale_ = {getScaleX(), getScaleY()};
    zoomedUp_ = up;
    Point target = up ? restingScale_ * scaleRatio_ : restingScale_;
    // The earlier zoom must stop first, or two actions would pull the scale towards different
    // targets.
    stopActionByTag(zoomActionTag);
    if (!isRunning()) {
        setScale(target.x, target.y);
        return;
    }
    ScaleTo* action = ScaleTo::create(zoomDuration, target.x, target.y);
    action->setTag(zoomActionTag);
    runAction(action);
}

void ControlButton::endPressAtOnce() {
    pushed_ = false;
    highlighted_ = false;
    // This is read before the action is stopped, because afterwards a zoom back in progress could
    // no longer be found. A button with no zoom under way keeps whatever scale its owner gave it.
    bool zoomed = zoomedUp_ || getActionByTag(zoomActionTag);
    stopActionByTag(zoomActionTag);
    if (zoomed) setScale(restingScale_.x, restingScale_.y);
    zoomedUp_ = false;
    needsLayout();
}

// --- Events ------------------------------------------------------------------------------

void ControlButton::addHandler(EventType events, Handler handler) {
    // An empty std::function is dropped here, as calling it in sendEvents would throw.
    if (handler) handlers_.push_back({bits(events), std::move(handler)});
}

void ControlButton::removeHandlers(EventType events) {
    // One shared flag removes the whole registration: a handler added for TouchDown | TouchCancel
    // (0x81) and removed with TouchCancel (0x80) stops hearing TouchDown too.
    handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(),
                                   [&](const Registration& r) { return (r.events & bits(events)) != 0; }),
                    handlers_.end());
}

void ControlButton::sendEvents(EventType events) {
    // A handler may drop the last reference to the button, and the loop still reads its members
    // afterwards.
    KeepAlive keep(this);
    for (EventType event : allEvents) {
        if ((bits(events) & bits(event)) == 0) continue;
        // A copy: a handler may add or remove handlers while it runs.
        std::vector<Registration> registered = handlers_;
        // The copy is taken afresh for each event, so a handler removed during this loop still
        // hears the current event, and one added is first heard at the next.
        for (const Registration& r : registered)
            if (r.events & bits(event)) r.handler(this, event);
    }
}

bool ControlButton::isTouchInside(const Touch* touch) const {
    return touch && isWorldPointInContent(this, touch->getLocation());
}

bool ControlButton::touchBegan(Touch* touch) {
    // A part a clipping ancestor cuts away is not there to be touched.
    if (!enabled_ || !isShownWithAncestors(this) || !isTouchInside(touch) ||
        !ClippingNode::isWorldPointShown(getParent(), touch->getLocation()))
        return false;
    // The null test on the touch sits inside isTouchInside, which is why that check comes before
    // the clipping test reads the location.
    KeepAlive keep(this);
    scrollHandOver_.began(this, listener_.get(), touch);
    pushed_ = true;
    setHighlighted(true);
    sendEvents(EventType::TouchDown);
    return true;
}

void ControlButton::touchMoved(Touch* touch) {
    KeepAlive keep(this);
    if (scrollHandOver_.moved(touch)) {
        // The drag scrolls the view around the button now; the press is over.
        touchCancelled(nullptr);
        return;
    }
    // A button disabled or selected in mid-press loses its highlight at the next move and reports
    // no drag events.
    if (!enabled_ || !pushed_ || selected_) {
        if (highlighted_) setHighlighted(false);
        return;
    }
    // The highlight flag doubles as the memory of where the finger was at the last move. Moving
    // in, out, out and in again therefore gives DragInside, DragExit, DragOutside and DragEnter,
    // one event a move.
    bool inside = isTouchInside(touch);
    if (inside && !highlighted_) {
        setHighlighted(true);
        sendEvents(EventType::DragEnter);
    } else if (inside) {
        sendEvents(EventType::DragInside);
    } else if (highlighted_) {
        setHighlighted(false);
        sendEvents(EventType::DragExit);
    } else {
        sendEvents(EventType::DragOutside);
    }
}

void ControlButton::touchEnded(Touch* touch) {
    KeepAlive keep(this);
    scrollHandOver_.ended(TouchEvent::Phase::Ended, touch);
    pushed_ = false;
    // Dropping the highlight lays the button out again, so the inside test below measures against
    // the look it returns to, not the highlighted one.
    setHighlighted(false);
    if (!enabled_)
        sendEvents(EventType::TouchCancel);
    else
        sendEvents(isTouchInside(touch) ? EventType::TouchUpInside : EventType::TouchUpOutside);
}

void ControlButton::touchCancelled(Touch* touch) {
    KeepAlive keep(this);
    // After a hand-over to the scroll view the touch is null and the helper is not told of an end,
    // but the handlers still hear TouchCancel.
    if (touch) scrollHandOver_.ended(TouchEvent::Phase::Cancelled, touch);
    pushed_ = false;
    setHighlighted(false);
    sendEvents(EventType::TouchCancel);
}

void ControlButton::onEnter() {
    Node::onEnter();
    registerWidgetTouchListener(listener_.get(), this);
}

void ControlButton::onExit() {
    // The rest of a touch that was down on the button will not reach it any more.
    endPressAtOnce();
    // The helper forgets its touch as well, so the button starts clean when it enters a scene
    // again.
    scrollHandOver_.reset();
    Node::onExit();
}

ControlButton::ControlButton() = default;

ControlButton::~ControlButton() = default;

}  // namespace engine
