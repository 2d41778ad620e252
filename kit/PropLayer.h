#pragma once

#include <functional>
#include <string>

#include "foundation/BasicLayer.h"

namespace engine {
class Event;
class Touch;
class WidgetScrollView;
}  // namespace engine

class MySprite;

// The paged tray at the bottom of a station: a scroll window showing four items a page, which
// never scrolls under the finger, with a left and a right arrow that slide it by one page.
//
// Pages are filled lazily by the station's add-item callback: page 0 when the tray enters the
// scene, each further page when the right arrow first reaches it. The callback adds the items
// of one page to the scroll window, each tagged with its index and placed at page × the
// window's width plus its place on the page; the scroll window's tag holds the current page,
// already the page being built when the callback runs. A page exists once the scroll window
// has a child tagged page × 4.
//
// There is no create function: a station constructs the tray, calls `init`, auto-releases it,
// then sets the item count and the add-item callback and adds it to itself.
class PropLayer : public BasicLayer {
public:
    // Fills one page: the page and the scroll window.
    using AddItemFunc = std::function<void(int page, engine::Node* scrollView)>;

    // Items on one page.
    static constexpr int itemsPerPage = 4;
    // Seconds a page slide takes.
    static constexpr float pageSlideSeconds = 0.5f;

    PropLayer() = default;
    ~PropLayer() override;

    using BasicLayer::init;
    // A plain (non-dialog) layer with arrows, guards and the scroll window. Always true.
    bool init() override;
    // Builds page 0 when it is not built yet, then counts the pages and hides the right arrow
    // of a one-page tray. An item count set after this is not reflected in the arrows.
    void onEnter() override;

    // The scroll window, named "scView", that holds the items.
    virtual engine::WidgetScrollView* getScView();
    virtual void setScView(engine::WidgetScrollView* view);
    // The number of items in the tray; set before the tray enters the scene.
    virtual int getMaxItemCount();
    virtual void setMaxItemCount(int count);
    // The page-back arrow.
    virtual MySprite* getLeftBtn();
    virtual void setLeftBtn(MySprite* button);
    // The page-forward arrow, named "rightArrowBtn".
    virtual MySprite* getRightBtn();
    virtual void setRightBtn(MySprite* button);

    // Stores the station's page builder.
    void setAddItemFunc(AddItemFunc func);
    // Back to page 0 at once without rebuilding: a slide under way stops, the left arrow hides
    // and the right one shows when there is more than one page.
    void toOriginPage();
    // Empties the add-item callback, one page, no items.
    void initData();

    // The number of pages, counted when the tray entered the scene (1 before).
    int getPageCount() const { return pageCount; }

    std::string typeName() const override { return "PropLayer"; }

protected:
    // Lays out the arrows, their touch guards and the scroll window.
    void initView();

    AddItemFunc addItemFunc;
    engine::WidgetScrollView* scView = nullptr;  // a child
    int maxItemCount = 0;
    MySprite* leftBtn = nullptr;   // a child
    MySprite* rightBtn = nullptr;  // a child
    int pageCount = 1;
    engine::Node* leftGuard = nullptr;   // a child
    engine::Node* rightGuard = nullptr;  // a child

private:
    // The arrows' callbacks.
    void pageForward();
    void pageBack();
    // Builds the page with the add-item callback unless it exists already.
    void buildPage(int page);
    // Slides the inner container by one page width in a direction, the arrows disabled until
    // the slide ends.
    void slidePages(float direction);
    void enableArrows();
    // A guard beside the arrows: a plain node whose swallowing listener claims the touches
    // inside its own box.
    engine::Node* createGuard(const engine::Point& anchor);
    static bool guardTouchBegan(engine::Touch* touch, engine::Event* event);
};
