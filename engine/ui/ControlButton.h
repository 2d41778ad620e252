#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollHandOver.h"

namespace engine {

class Event;
class NineSliceSprite;
class SpriteFrame;
class Touch;
class TouchOneByOneListener;

// A push button with a title node and a nine-slice background for each state, which tracks a
// touch and reports what the finger does through per-event handlers.
//
// States: disabled while not enabled; otherwise highlighted while pressed (or set so);
// otherwise selected when selected; otherwise normal. A state without a title or background of
// its own shows the normal state's. Only the current state's title and background are visible;
// both are centred in the button. The button is as large as the current title plus the margins
// (0 by default), or as the background's picture where that is larger, and the background is
// stretched to the button's size. The default look is an empty background and no title.
//
// Touches: one that begins inside the button (its content rectangle in its own space) while it
// is enabled, it and every ancestor are visible and no clipping ancestor cuts the point away is
// claimed and swallowed; the button is then pushed. Inside a scroll view, a touch that moves
// past the view's slop becomes the view's drag and the button reports touch-cancel. Events, in the order the finger
// makes them: touch-down at the claim; at each move drag-enter (coming back inside), drag-inside, drag-exit (leaving)
// or drag-outside; at the end touch-up-inside or touch-up-outside; or touch-cancel when the system cancels the touch. A
// button disabled while pushed reports touch-cancel at the end instead of a touch-up. The
// highlight follows the finger: on while it is inside.
//
// Zoom: with zoom on touch down (on by default) the button scales to its resting scale times the
// scale ratio (1.1) in 0.05 s when highlighted, and back when the highlight goes. A button that
// leaves the scene is un-highlighted and back at its resting scale at once.
class ControlButton : public Node {
public:
    enum class State { Normal, Highlighted, Disabled, Selected };
    // Events as bit flags, so one handler may listen to several.
    enum class EventType : unsigned {
        TouchDown = 1u << 0,
        DragInside = 1u << 1,
        DragOutside = 1u << 2,
        DragEnter = 1u << 3,
        DragExit = 1u << 4,
        TouchUpInside = 1u << 5,
        TouchUpOutside = 1u << 6,
        TouchCancel = 1u << 7,
    };
    // Receives the button and the one event that happened.
    using Handler = std::function<void(Node* sender, EventType event)>;

    // Duration of the zoom in and out, in seconds.
    static constexpr float zoomDuration = 0.05f;
    // The tag of the zoom action on the button.
    static constexpr int zoomActionTag = 0x5A00;
    // The size of titles made from text when no size was given.
    static constexpr float defaultTitleFontSize = 24;

    // A button of the default look.
    static ControlButton* create();
    // A button with a title node and a background for the normal state (either may be null).
    static ControlButton* create(Node* title, NineSliceSprite* background);
    // A button whose normal title is a text label in a font.
    static ControlButton* create(const std::string& title, const std::string& fontName, float fontSize);

    // Gives the button the default look.
    bool init() override;
    // Gives the button a normal title and background (an empty nine-slice for null).
    bool initWithTitleAndBackground(Node* title, NineSliceSprite* background);

    // --- Look per state ------------------------------------------------------------------
    // The title node of a state (null removes the state's own title).
    void setTitleLabelForState(Node* title, State state);
    // The title shown in a state: its own, else the normal state's; null when there is none.
    Node* getTitleLabelForState(State state) const;
    // Sets the text of the state's own title when it is a label, or gives the state a new label
    // of the text in the button's title font.
    void setTitleForState(const std::string& text, State state);
    // The text of the title shown in a state; empty when it is no label.
    std::string getTitleForState(State state) const;
    // Tints the title shown in a state. Titles keep their own colour until a colour is set.
    void setTitleColourForState(const Colour3& colour, State state);
    // The tint of the title shown in a state: its own, else the normal state's, else white.
    Colour3 getTitleColourForState(State state) const;
    // The font of titles made from text.
    void setTitleFont(const std::string& fontName, float fontSize);

    // The background of a state (null removes the state's own background).
    void setBackgroundSpriteForState(NineSliceSprite* background, State state);
    // The same with a new nine-slice of a frame.
    void setBackgroundSpriteFrameForState(SpriteFrame* frame, State state);
    // The background shown in a state: its own, else the normal state's; null when there is none.
    NineSliceSprite* getBackgroundSpriteForState(State state) const;

    // Room around the title, on each side; (0, 0) by default.
    void setMargins(float horizontal, float vertical);

    // --- State ---------------------------------------------------------------------------
    // A disabled button claims no touch and shows its disabled look; enabled by default.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // A selected button shows its selected look and does not track drags.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Shows the highlighted look (and zooms, see above); touches set it as the finger moves.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // The state whose look shows now.
    State getState() const;
    // True while a claimed touch lasts.
    bool isPushed() const { return pushed_; }

    // Whether the button zooms while highlighted; on by default.
    void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown_ = zoom; }
    bool getZoomOnTouchDown() const { return zoomOnTouchDown_; }
    // How much the zoom enlarges the button; 1.1 by default.
    void setScaleRatio(float ratio) { scaleRatio_ = ratio; }
    float getScaleRatio() const { return scaleRatio_; }

    // --- Events --------------------------------------------------------------------------
    // Calls the handler for each event of the set, after the handlers registered before it.
    void addHandler(EventType events, Handler handler);
    // Forgets every handler registered for any of the events.
    void removeHandlers(EventType events);
    // Calls the handlers of each event of the set, events in the order of their flags.
    void sendEvents(EventType events);
    // True when the touch is inside the button's content rectangle.
    bool isTouchInside(const Touch* touch) const;

    // Registers the touch listener (again, after a clean-up).
    void onEnter() override;
    // Ends a press at once: un-highlighted, back at the resting scale.
    void onExit() override;

    std::string typeName() const override { return "ControlButton"; }

    ~ControlButton() override;

protected:
    ControlButton();

private:
    struct Registration {
        unsigned events;
        Handler handler;
    };

    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch);
    // Null when the press ends without a touch phase (a scroll view took the touch over).
    void touchCancelled(Touch* touch);
    void zoom(bool up);
    void endPressAtOnce();
    void needsLayout();
    void replaceChild(Node* old, Node* replacement, int z);
    bool isUsed(const Node* node) const;

    std::map<State, Retained<Node>> titles_;
    std::map<State, Retained<NineSliceSprite>> backgrounds_;
    std::map<State, Colour3> titleColours_;
    std::string titleFontName_ = "Arial";
    float titleFontSize_ = defaultTitleFontSize;
    Size margins_;

    std::vector<Registration> handlers_;
    Retained<TouchOneByOneListener> listener_;
    ScrollHandOver scrollHandOver_;

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool pushed_ = false;
    bool zoomOnTouchDown_ = true;
    float scaleRatio_ = 1.1f;
    bool zoomedUp_ = false;
    Point restingScale_{1, 1};
};

// The union of two event sets.
constexpr ControlButton::EventType operator|(ControlButton::EventType a, ControlButton::EventType b) {
    return static_cast<ControlButton::EventType>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

}  // namespace engine
