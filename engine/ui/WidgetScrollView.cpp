/*
 * Presents a scroll view as if its children were its own, while passing additions, removals and
 * queries on to the inner container. Both size setters lead to `layoutInnerContainer`, which works
 * out the container's size from the size asked for and the view's, and moves it back to the
 * top-left corner. Any resize therefore loses the current scroll position.
 */
#include "engine/ui/WidgetScrollView.h"

#include <algorithm>

#include "engine/action/MakeAutoreleased.h"

namespace engine {

WidgetScrollView* WidgetScrollView::create() {
    auto* view = new WidgetScrollView();
    return autoreleasedIfInitialised(view, view->init());
}

bool WidgetScrollView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Vertical);
    setBounceable(false);
    return true;
}

// --- Sizes -----------------------------------------------------------------------------------

void WidgetScrollView::setContentSize(const Size& size) {
    // The base stores the new size first, because `layoutInnerContainer` reads it back through
    // `getContentSize`.
    ScrollView::setContentSize(size);
    // The view's own initialisation sets its size before the inner container exists.
    if (getInnerContainer()) layoutInnerContainer();
}

void WidgetScrollView::setInnerContainerSize(const Size& size) {
    // Keeps the size as asked, not as enlarged to fit. With 500 asked for, a view growing to a
    // height of 600 stretches the container to 600, and shrinking to 200 brings it back to 500.
    requestedInnerSize_ = size;
    layoutInnerContainer();
}

const Size& WidgetScrollView::getInnerContainerSize() const { return getInnerContainer()->getContentSize(); }

void WidgetScrollView::layoutInnerContainer() {
    const Size& view = getContentSize();
    // Each axis is widened on its own: 500 × 100 asked for in a view of 300 × 200 gives 500 × 200.
    Size inner(std::max(requestedInnerSize_.width, view.width), std::max(requestedInnerSize_.height, view.height));
    getInnerContainer()->setContentSize(inner);
    // The y axis points up, so matching the top edges pushes the taller container below the view's
    // origin: heights of 200 and 500 give y = -300. The container is at least as tall as the view,
    // so y is not above 0.
    getInnerContainer()->setPosition(0, view.height - inner.height);
}

// --- Children --------------------------------------------------------------------------------

void WidgetScrollView::addChild(Node* child) { getInnerContainer()->addChild(child); }

void WidgetScrollView::addChild(Node* child, int localZOrder) { getInnerContainer()->addChild(child, localZOrder); }

void WidgetScrollView::addChild(Node* child, int localZOrder, int tag) {
    getInnerContainer()->addChild(child, localZOrder, tag);
}

void WidgetScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    getInnerContainer()->addChild(child, localZOrder, name);
}

void WidgetScrollView::removeChild(Node* child, bool cleanup) { getInnerContainer()->removeChild(child, cleanup); }

// Empties the inner container but leaves the container itself in the view, ready for new children.
void WidgetScrollView::removeAllChildren() { getInnerContainer()->removeAllChildren(); }

void WidgetScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    getInnerContainer()->removeAllChildrenWithCleanup(cleanup);
}

void WidgetScrollView::removeChildByTag(int tag, bool cleanup) { getInnerContainer()->removeChildByTag(tag, cleanup); }

void WidgetScrollView::removeChildByName(const std::string& name, bool cleanup) {
    getInnerContainer()->removeChildByName(name, cleanup);
}

Node* WidgetScrollView::getChildByTag(int tag) const { return getInnerContainer()->getChildByTag(tag); }

Node* WidgetScrollView::getChildByName(const std::string& name) const {
    return getInnerContainer()->getChildByName(name);
}

const std::vector<Node*>& WidgetScrollView::getChildren() const { return getInnerContainer()->getChildren(); }

std::size_t WidgetScrollView::getChildrenCount() const { return getInnerContainer()->getChildrenCount(); }

}  // namespace engine
