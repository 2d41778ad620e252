/*
 * Supplies the mini-games with numbered names, grid places and touch registration, keeping no
 * state of its own. Grid places are computed from the current window size at each call. A touch
 * listener is tied to its owner node and is later removed through that owner, so no handle is
 * returned.
 */
#include "minigames/MiniGamePlayFunctions.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"

std::string numberedName(const std::string& pattern, int number) {
    std::string name = pattern;
    // Replaces the first "%d" only; a pattern without one is returned unchanged.
    const std::size_t hole = name.find("%d");
    if (hole != std::string::npos) name.replace(hole, 2, std::to_string(number));
    return name;
}

// `cols` must not be 0, because the index is divided by it; `rows` only shifts the grid's centre.
engine::Point windowGridPlace(int index, int cols, int rows, int w, int h) {
    const engine::Size window = miniGameWindow();
    // The half-spans in double precision, as the grids have always been laid out.
    const double halfWidth = (cols - 1) * static_cast<double>(w) / 2;
    const double halfHeight = (rows - 1) * static_cast<double>(h) / 2;
    // In a 600 × 800 window with 3 columns, 2 rows and cells of 100 × 120, item 0 stands at (400,
    // 460). Item 4 is in column 1 of row 1 and stands at (300, 340).
    const double x = window.width / 2 + halfWidth - (index % cols) * w;
    const double y = window.height / 2 + halfHeight - (index / cols) * h;
    return {static_cast<float>(x), static_cast<float>(y)};
}

engine::Size miniGameWindow() { return engine::Director::getInstance()->getWinSize(); }

// The handlers are moved into the listener, so whatever they capture must stay valid until the
// listener is removed.
void addGameTouchListener(engine::Node* owner, GameTouchHandlers handlers) {
    engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = std::move(handlers.began);
    listener->onTouchMoved = std::move(handlers.moved);
    listener->onTouchEnded = std::move(handlers.ended);
    listener->onTouchCancelled = std::move(handlers.cancelled);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
}

void removeGameTouchListeners(engine::Node* owner) {
    engine::Director::getInstance()->getEventDispatcher()->removeEventListenersForTarget(owner, false);
}
