#pragma once

#include "engine/base/RefCounted.h"
#include "engine/input/Event.h"

namespace engine {

class Node;
class ScrollView;
class Touch;
class TouchOneByOneListener;

// What a widget inside a scroll view does with a touch it claimed: it hands each phase to the
// nearest scroll view above it first, and gives the touch up once that view takes it over as
// a drag. Lists of buttons scroll by a drag that starts on a button, and such a drag never
// clicks the button: its handlers hear a cancel instead.
class ScrollHandOver {
public:
    ScrollHandOver();
    ~ScrollHandOver();
    ScrollHandOver(const ScrollHandOver&) = delete;
    ScrollHandOver& operator=(const ScrollHandOver&) = delete;

    // The widget claimed a touch with its listener.
    void began(Node* widget, TouchOneByOneListener* widgetListener, Touch* touch);
    // A move of that touch. True when the scroll view took the touch over with this move: the
    // widget's listener holds it no more, and the widget must end its press as cancelled.
    bool moved(Touch* touch);
    // The touch ended or was cancelled while the widget still held it.
    void ended(TouchEvent::Phase phase, Touch* touch);
    // Forgets the touch without a word (the widget left the scene and hears no more of it);
    // the view, which holds the touch as well, hears its rest itself.
    void reset();

private:
    Retained<ScrollView> view_;
    Retained<TouchOneByOneListener> listener_;
};

}  // namespace engine
