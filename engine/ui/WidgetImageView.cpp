/*
 * Shows one picture through a single renderer child. Loading makes the view take the picture's
 * size, while resizing scales the picture to the view; both finish in `layoutRenderer`.
 */
#include "engine/ui/WidgetImageView.h"

#include "engine/action/MakeAutoreleased.h"
#include "engine/ui/NineSliceSprite.h"

namespace engine {

WidgetImageView* WidgetImageView::create() {
    auto* view = new WidgetImageView();
    return autoreleasedIfInitialised(view, view->init());
}

WidgetImageView* WidgetImageView::create(const std::string& name, TextureType type) {
    WidgetImageView* view = create();
    if (view) view->loadTexture(name, type);
    return view;
}

bool WidgetImageView::init() {
    if (!TouchWidget::init()) return false;
    // Has to follow the base initialisation, which switches touches on.
    setTouchEnabled(false);
    if (!renderer_) {
        renderer_ = NineSliceSprite::create();
        addChild(renderer_.get(), -1);
    }
    return true;
}

bool WidgetImageView::loadTexture(const std::string& name, TextureType type) {
    bool loaded = loadPicture(renderer_.get(), name, type);
    // Overwrites any size set before: a view of 300 × 200 that loads a 64 × 64 picture becomes 64
    // × 64.
    Node::setContentSize(renderer_->getOriginalSize());
    layoutRenderer();
    return loaded;
}

void WidgetImageView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layoutRenderer();
}

void WidgetImageView::layoutRenderer() { fitRenderer(renderer_.get(), getContentSize()); }

WidgetImageView::WidgetImageView() = default;

WidgetImageView::~WidgetImageView() = default;

}  // namespace engine
