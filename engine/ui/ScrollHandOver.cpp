/*
 * Carries one touch from a widget to the scroll view around it. The start finds and retains the
 * view and the widget's listener, each move is offered to the view, and either a takeover or the
 * end of the touch drops both.
 */
#include "engine/ui/ScrollHandOver.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/ui/ScrollView.h"

namespace engine {

ScrollHandOver::ScrollHandOver() = default;

ScrollHandOver::~ScrollHandOver() = default;

void ScrollHandOver::began(Node* widget, TouchOneByOneListener* widgetListener, Touch* touch) {
    reset();
    ScrollView* view = ScrollView::enclosing(widget);
    if (!view) return;
    view_ = view;
    listener_ = widgetListener;
    view->interceptWidgetTouch(TouchEvent::Phase::Began, touch);
}

bool ScrollHandOver::moved(Touch* touch) {
    if (!view_) return false;
    // A local hold keeps the view alive even if a callback during the call resets this object.
    Retained<ScrollView> view = view_;
    if (!view->interceptWidgetTouch(TouchEvent::Phase::Moved, touch)) return false;
    if (Director* director = Director::existingInstance())
        director->getEventDispatcher()->releaseTouch(listener_.get(), touch);
    reset();
    return true;
}

void ScrollHandOver::ended(TouchEvent::Phase phase, Touch* touch) {
    Retained<ScrollView> view = view_;
    reset();
    if (view) view->interceptWidgetTouch(phase, touch);
}

void ScrollHandOver::reset() {
    view_ = nullptr;
    listener_ = nullptr;
}

}  // namespace engine
