#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/ui/ScrollView.h"

namespace engine {

// A scrolling area whose children live in an inner container.
//
// The view's content size is the area it shows; the inner container is at least as large
// (`setInnerContainerSize`) and starts with its top-left corner on the view's. Children added
// to the view go into the inner container, and the child queries and removals of the view act
// on it; the inner container itself is a plain node that code may move directly or with
// actions, to anywhere. Under the finger it scrolls vertically by default (or horizontally,
// both ways, or not at all) and stops at the inner container's ends: there is no bounce.
//
// Like every scroll view it claims and swallows the touches that begin inside it while it and
// its ancestors are visible, and it clips what it holds to its rectangle, on screen or in a
// render texture alike.
//
// The child queries hide the node's own ones: called through a plain node pointer they see the
// view's real children, which are only the inner container.
class WidgetScrollView : public ScrollView {
public:
    // A view of size 0 × 0, scrolling vertically.
    static WidgetScrollView* create();
    bool init() override;

    // --- Sizes and container -------------------------------------------------------------
    // Resizes the shown area; the inner container stays at least as large (it follows the view
    // when no larger size was asked for) and goes back to the top-left corner.
    void setContentSize(const Size& size) override;
    // The inner container's size, never smaller than the view's content size; it goes back to
    // the top-left corner.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    // The node that holds the children.
    Node* getInnerContainer() const { return getContainer(); }

    // --- Children, kept in the inner container -------------------------------------------
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    template <typename T>
    T* getChildByTag(int tag) const {
        return dynamic_cast<T*>(getChildByTag(tag));
    }
    template <typename T>
    T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    const std::vector<Node*>& getChildren() const override;
    std::size_t getChildrenCount() const override;

    std::string typeName() const override { return "WidgetScrollView"; }

protected:
    WidgetScrollView() = default;

private:
    // Sizes the inner container from the size asked for and the view's, then puts its
    // top-left corner on the view's.
    void layoutInnerContainer();

    Size requestedInnerSize_;  // what `setInnerContainerSize` asked for; 0 × 0 follows the view
};

}  // namespace engine
