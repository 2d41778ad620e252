/*
 * Creates auto-released table cells anchored at their lower-left corner, the point by which the
 * table positions them.
 */
#include "engine/ui/TableViewCell.h"

#include "engine/action/MakeAutoreleased.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    auto* cell = new TableViewCell();
    return autoreleasedIfInitialised(cell, cell->init());
}

bool TableViewCell::init() {
    if (!Node::init()) return false;
    setAnchorPoint({0, 0});
    return true;
}

}  // namespace engine
