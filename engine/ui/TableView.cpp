/*
 * Shows a scrolling run of cells while holding nodes just for those in sight. `readCellSizes`
 * turns the data source's sizes into cumulative edges, `updateContainerSize` sizes the container
 * from them, `visibleRange` searches them for the indexes under the view, and `layoutCells`
 * recycles and fetches cells to match. That order matters, since each step reads what the one
 * before it stored. Shown cells live in a map by index and move to a reuse queue when they leave.
 * Touches are resolved to cells through the same edges and passed on to the delegate.
 */
#include "engine/ui/TableView.h"

#include <algorithm>
#include <iterator>

#include "engine/action/MakeAutoreleased.h"
#include "engine/input/Touch.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new TableView();
    table = autoreleasedIfInitialised(table, table->initWithViewSize(viewSize, container));
    // Set after initialisation because the reload it starts needs the container to exist.
    if (table) table->setDataSource(dataSource);
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container)) return false;
    // Calls the base setter directly, so the override's reload does not run in the middle of
    // initialisation.
    ScrollView::setDirection(Direction::Vertical);
    updateContainerSize();
    return true;
}

// --- Sources and settings --------------------------------------------------------------------

void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    reloadShowingStart();
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(FillOrder order) {
    if (order == fillOrder_) return;
    // Stored before the reload, as cell positions and the start offset both depend on it.
    fillOrder_ = order;
    reloadShowingStart();
}

void TableView::setDirection(Direction direction) {
    if (direction == getDirection()) return;
    ScrollView::setDirection(direction);
    reloadShowingStart();
}

void TableView::setContentSize(const Size& size) {
    ScrollView::setContentSize(size);
    // The scroll view's initialisation sets its size before there is a container to lay out.
    if (!getContainer()) return;
    // Container first: top-down positions are measured from its height, so shown cells must move
    // once that changes, and only then can cells newly in sight be added.
    updateContainerSize();
    repositionShownCells();
    layoutCells();
}

void TableView::reloadShowingStart() {
    reloadData();
    setContentOffset(startOffset());
}

Point TableView::startOffset() const {
    // In these layouts cell 0 sits at the container's origin, so a zero offset shows it. Top-down
    // puts cell 0 at the container's top: a container 250 high in a view 100 high shows it at
    // offset -150.
    if (isHorizontal() || fillOrder_ == FillOrder::BottomUp) return {0, 0};
    return {0, getMinContainerOffset().y};
}

// --- Geometry --------------------------------------------------------------------------------

void TableView::readCellSizes() {
    // The leading 0 edge stays even without a source, so `cellStarts_.back()` is valid in every
    // caller.
    cellStarts_.assign(1, 0.0f);
    TableViewDataSource* source = dataSource_;
    cellCount_ = 0;
    if (!source) return;
    // The source's answers run outside code that may release the table or the source, so both are
    // held until the loop ends.
    KeepAlive keepTable(this);
    KeepAlive keepSource(sharedObjectOf(source));
    cellCount_ = std::max(0, source->numberOfCellsInTableView(this));
    cellStarts_.reserve(cellCount_ + 1);
    for (int i = 0; i < cellCount_; ++i) {
        Size size = source->tableCellSizeForIndex(this, i);
        // A negative length would fold cells back over each other; it counts as none.
        float length = std::max(0.0f, isHorizontal() ? size.width : size.height);
        // Cell i spans edges i to i + 1: lengths 40, 60 and 50 give edges 0, 40, 100 and 150.
        cellStarts_.push_back(cellStarts_.back() + length);
    }
}

void TableView::updateContainerSize() {
    const Size& view = getViewSize();
    float total = cellStarts_.back();
    Size size = isHorizontal() ? Size(std::max(total, view.width), view.height)
                               : Size(view.width, std::max(total, view.height));
    getContainer()->setContentSize(size);
}

Point TableView::getCellPosition(int index) const {
    if (index < 0 || index >= cellCount_) return {};
    float start = cellStarts_[index];
    if (isHorizontal()) return {start, 0};
    if (fillOrder_ == FillOrder::BottomUp) return {0, start};
    // The lower-left corner of a top-down cell is its far edge counted down from the top: with
    // edges 0, 40, 100, 150 and a container 150 high, cell 1 sits at y = 150 - 100 = 50.
    return {0, getContainer()->getContentSize().height - cellStarts_[index + 1]};
}

float TableView::distanceAlongCells(const Point& point) const {
    if (isHorizontal()) return point.x;
    if (fillOrder_ == FillOrder::BottomUp) return point.y;
    return getContainer()->getContentSize().height - point.y;
}

int TableView::indexAtContainerPoint(const Point& point) const {
    float distance = distanceAlongCells(point);
    if (cellCount_ == 0 || distance < 0 || distance >= cellStarts_.back()) return TableViewCell::invalidIndex;
    // Finds the first edge beyond the distance; the cell before it covers the point. With edges 0,
    // 40, 100, distance 40 gives cell 1, so a shared edge belongs to the later cell, and cells of
    // zero length are passed over.
    auto after = std::upper_bound(cellStarts_.begin(), cellStarts_.end(), distance);
    return static_cast<int>(after - cellStarts_.begin()) - 1;
}

TableView::IndexRange TableView::visibleRange() const {
    if (cellCount_ == 0) return {};
    // The view's rectangle in the container's space, as two distances along the cells.
    float scale = getZoomScale();
    Point offset = getContentOffset();
    const Size& view = getViewSize();
    // The container is drawn scaled and then shifted by the offset, so a view corner maps back by
    // subtracting the offset and dividing by the scale.
    Point low = Point(-offset.x, -offset.y) / scale;
    Point high = Point(view.width - offset.x, view.height - offset.y) / scale;
    float a = distanceAlongCells(low), b = distanceAlongCells(high);
    // Top-down distances run against y, so the lower corner may be the farther one.
    float from = std::min(a, b), to = std::max(a, b);
    if (to <= 0 || from >= cellStarts_.back() || to <= from) return {};
    IndexRange range;
    range.first =
        static_cast<int>(std::upper_bound(cellStarts_.begin(), cellStarts_.end(), from) - cellStarts_.begin()) - 1;
    // Uses `lower_bound` so that a cell starting exactly at the view's end is left out: with edges
    // 0, 40, 100, 150, the stretch from 40 to 100 gives cell 1 alone, and 40 to 140 gives cells 1
    // and 2.
    range.last =
        static_cast<int>(std::lower_bound(cellStarts_.begin(), cellStarts_.end(), to) - cellStarts_.begin()) - 1;
    // Scrolling past the start makes `from` negative and the search yield -1; past the end, `to`
    // exceeds the last edge and yields `cellCount_`. Both are brought back to real cells.
    range.first = std::max(range.first, 0);
    range.last = std::min(range.last, cellCount_ - 1);
    return range;
}

// --- Cells -----------------------------------------------------------------------------------

void TableView::reloadData() {
    KeepAlive keep(this);
    // Old cells go to the reuse queue first, so the data source can dequeue them when the layout
    // below asks again.
    recycleAllCells();
    readCellSizes();
    updateContainerSize();
    layoutCells();
}

void TableView::layoutCells() {
    // A data source that scrolls the table while it is asked for a cell would lay it out
    // again from inside this loop; the outer pass finishes the work.
    if (layingOut_) return;
    layingOut_ = true;
    KeepAlive keep(this);
    IndexRange range = visibleRange();
    // Collected first, because recycling erases from the map being walked.
    std::vector<int> outOfSight;
    for (const auto& [index, cell] : shown_)
        if (index < range.first || index > range.last) outOfSight.push_back(index);
    // Recycling before fetching lets a cell that just left serve one that just came into sight. An
    // index answered with null stays out of the map and is asked for again at the next layout.
    recycleCells(outOfSight);
    for (int i = range.first; i <= range.last; ++i)
        if (!shown_.count(i)) fetchCell(i);
    layingOut_ = false;
}

void TableView::recycleCells(const std::vector<int>& indexes) {
    // All leaving cells are taken off the map before the delegate hears of any, so its callbacks
    // see them as no longer shown; these references keep them alive meanwhile. Indexes without a
    // shown cell are skipped.
    std::vector<Retained<TableViewCell>> leaving;
    for (int index : indexes) {
        auto it = shown_.find(index);
        if (it == shown_.end()) continue;
        leaving.push_back(it->second);
        shown_.erase(it);
    }
    for (const Retained<TableViewCell>& cell : leaving) {
        tellDelegate([&](TableViewDelegate* d) { d->tableCellWillRecycle(this, cell.get()); });
        // Kept whole for reuse: no clean-up, so listeners and actions wait while it is off.
        if (cell->getParent() == getContainer()) getContainer()->removeChild(cell.get(), false);
        // Reset after the delegate call, which can therefore still read the cell's index.
        cell->reset();
        reusable_.push_back(cell);
    }
}

void TableView::recycleAllCells() {
    std::vector<int> all;
    for (const auto& entry : shown_) all.push_back(entry.first);
    recycleCells(all);
}

TableViewCell* TableView::dequeueCell() {
    if (reusable_.empty()) return nullptr;
    // Handed over auto-released, so it lives until the data source's answer is placed.
    TableViewCell* cell = reusable_.front().get();
    // Retained before the pop, as the queue may hold the last reference; `autorelease` later
    // balances this.
    cell->retain();
    reusable_.pop_front();
    cell->autorelease();
    return cell;
}

TableViewCell* TableView::cellAtIndex(int index) const {
    auto it = shown_.find(index);
    return it == shown_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::getShownCells() const {
    std::vector<TableViewCell*> cells;
    for (const auto& entry : shown_) cells.push_back(entry.second.get());
    return cells;
}

void TableView::fetchCell(int index) {
    TableViewDataSource* source = dataSource_;
    if (!source) return;
    KeepAlive keepTable(this);
    KeepAlive keepSource(sharedObjectOf(source));
    TableViewCell* cell = source->tableCellAtIndex(this, index);
    if (cell) placeCell(cell, index);
}

void TableView::placeCell(TableViewCell* cell, int index) {
    // `forgetCell` may drop the table's last reference to the cell, so one is held here until it
    // is back in the map.
    Retained<TableViewCell> hold(cell);
    // A cell handed out before, for another index or while it waited for reuse, moves here.
    forgetCell(cell);
    // Another cell may hold this index, for example one placed while the data source was
    // answering.
    if (shown_.count(index)) recycleCells({index});
    cell->setIndex(index);
    // Positions are lower-left corners, so an anchor changed elsewhere would misplace the cell.
    cell->setAnchorPoint({0, 0});
    cell->setPosition(getCellPosition(index));
    if (cell->getParent() != getContainer()) {
        if (cell->getParent()) cell->removeFromParentAndCleanup(false);
        getContainer()->addChild(cell);
    }
    shown_[index] = hold;
}

void TableView::forgetCell(const TableViewCell* cell) {
    for (auto it = shown_.begin(); it != shown_.end();)
        it = it->second.get() == cell ? shown_.erase(it) : std::next(it);
    reusable_.erase(std::remove_if(reusable_.begin(), reusable_.end(),
                                   [cell](const Retained<TableViewCell>& waiting) { return waiting.get() == cell; }),
                    reusable_.end());
}

void TableView::shiftShownCells(int index, int by) {
    // A new map keeps shifted indexes from overwriting cells not yet moved: shifting 2 and 3 by
    // one in place would put cell 2 over cell 3.
    std::map<int, Retained<TableViewCell>> shifted;
    for (auto& [at, cell] : shown_) {
        int moved = at >= index ? at + by : at;
        cell->setIndex(moved);
        shifted[moved] = cell;
    }
    shown_.swap(shifted);
}

void TableView::repositionShownCells() {
    for (const auto& [index, cell] : shown_) cell->setPosition(getCellPosition(index));
}

void TableView::updateCellAtIndex(int index) {
    if (index < 0 || index >= cellCount_) return;
    KeepAlive keep(this);
    // Recycled before the fetch, so the data source may reuse this very cell for its answer.
    recycleCells({index});
    IndexRange range = visibleRange();
    if (index >= range.first && index <= range.last) fetchCell(index);
}

void TableView::insertCellAtIndex(int index) {
    // No upper limit is checked against `cellCount_`, which is still the count before the
    // insertion; an index equal to it appends.
    if (index < 0) return;
    KeepAlive keep(this);
    // Leaves a gap at `index`, which `layoutCells` fills if it is in sight; the other shown cells
    // are kept and just moved.
    shiftShownCells(index, 1);
    readCellSizes();
    updateContainerSize();
    repositionShownCells();
    layoutCells();
}

void TableView::removeCellAtIndex(int index) {
    if (index < 0 || index >= cellCount_) return;
    KeepAlive keep(this);
    // Frees the index first, since the next cell shifts into it.
    recycleCells({index});
    shiftShownCells(index + 1, -1);
    readCellSizes();
    updateContainerSize();
    repositionShownCells();
    layoutCells();
}

void TableView::didScroll() {
    layoutCells();
    ScrollView::didScroll();
}

// --- Touches ---------------------------------------------------------------------------------

template <typename Call>
void TableView::tellDelegate(Call call) {
    // A local copy, as the callback may set another delegate.
    TableViewDelegate* delegate = tableDelegate_;
    if (!delegate) return;
    KeepAlive keepTable(this);
    KeepAlive keepDelegate(sharedObjectOf(delegate));
    call(delegate);
}

TableViewCell* TableView::cellAtWorldPoint(const Point& world) const {
    // Cells are hit by the table's own extents of them: along the cells as the data source
    // sized them, across the whole container. A cell node's own size plays no part (most
    // keep the default of 0 × 0).
    Point inContainer = getContainer()->convertToNodeSpace(world);
    const Size& container = getContainer()->getContentSize();
    float across = isHorizontal() ? inContainer.y : inContainer.x;
    float width = isHorizontal() ? container.height : container.width;
    if (across < 0 || across > width) return nullptr;
    return cellAtIndex(indexAtContainerPoint(inContainer));
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    // May be null when no cell lies under the finger; the touch is still accepted, so it can
    // scroll.
    touchedCell_ = cellAtWorldPoint(touch->getLocation());
    if (TableViewCell* cell = touchedCell_.get())
        tellDelegate([&](TableViewDelegate* d) { d->tableCellHighlight(this, cell); });
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    // A touch that became a scroll no longer picks the cell.
    if (isTouchMoved()) releaseTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    // Read before the base handles the end of the touch, so nothing it resets there can alter the
    // answer.
    bool tap = isDragging() && !isTouchMoved();
    ScrollView::onTouchEnded(touch, event);
    Retained<TableViewCell> cell = touchedCell_;
    releaseTouchedCell();
    // The cell counts only if it is still shown under the finger.
    if (cell && tap && cellAtWorldPoint(touch->getLocation()) == cell.get())
        tellDelegate([&](TableViewDelegate* d) { d->tableCellTouched(this, cell.get()); });
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    ScrollView::onTouchCancelled(touch, event);
    releaseTouchedCell();
}

void TableView::onExit() {
    releaseTouchedCell();
    ScrollView::onExit();
}

void TableView::releaseTouchedCell() {
    Retained<TableViewCell> cell = touchedCell_;
    // Cleared before the delegate is told, so a nested call finds no cell and does not unhighlight
    // it twice.
    touchedCell_ = nullptr;
    if (cell) tellDelegate([&](TableViewDelegate* d) { d->tableCellUnhighlight(this, cell.get()); });
}

}  // namespace engine
