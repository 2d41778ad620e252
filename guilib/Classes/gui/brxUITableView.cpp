#include "guilib/Classes/gui/brxUITableView.h"

#include "engine/action/CallFunction.h"
#include "guilib/Classes/gui/brxNodeFrame.h"

namespace {

// The frame reaches past the view by these fractions of a cell on each axis, and its centre
// sits this much of a cell left of and below the middle of that larger size.
constexpr float kFrameMargin = 0.15f;
constexpr float kFrameShiftX = 0.07f;
constexpr float kFrameShiftY = 0.05f;
constexpr int kFrameZOrder = -10;

engine::TableView::Direction directionFor(bool horizontal) {
    return horizontal ? engine::TableView::Direction::Horizontal : engine::TableView::Direction::Vertical;
}

}  // namespace

brxUITableView* brxUITableView::create(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical) {
    auto* table = new brxUITableView();
    table->init(viewSize, cellSize, vertical);
    table->autorelease();
    return table;
}

bool brxUITableView::init(const engine::Size& tableViewSize, const engine::Size& tableCellSize, bool vertical) {
    // The sizes come first: the engine's table asks for them while it is being made.
    cellSize = tableCellSize;
    viewSize = tableViewSize;
    tableView = engine::TableView::create(this, viewSize);
    tableView->setDirection(directionFor(!vertical));
    tableView->setVerticalFillOrder(engine::TableView::FillOrder::TopDown);
    tableView->setDelegate(this);
    tableView->setContentOffset({0, 0});
    setContentSize(viewSize);
    addChild(tableView);
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

brxUITableView::~brxUITableView() {
    engine::assignRetained(cellTouchCallback, static_cast<engine::CallFunction*>(nullptr));
    engine::assignRetained(cellProcessCallback, static_cast<engine::CallFunction*>(nullptr));
    engine::assignRetained(cellSizeCallback, static_cast<engine::CallFunction*>(nullptr));
    // Someone else may still hold the table; it must not call back into a node that is gone.
    if (tableView) {
        tableView->setDelegate(nullptr);
        tableView->setDataSource(nullptr);
    }
}

void brxUITableView::runCallback(engine::CallFunction* action, engine::Node* target) {
    action->setTarget(target);
    action->execute();
}

engine::TableViewCell* brxUITableView::tableCellAtIndex(engine::TableView* table, int index) {
    // Without a fill action there is nothing to put in the cell, so the place stays empty
    // rather than showing a stale cell of another index.
    if (!cellProcessCallback) return nullptr;
    currentCell = table->dequeueCell();
    currentIdx = index;
    runCallback(cellProcessCallback, currentCell.get());
    return currentCell.get();
}

engine::Size brxUITableView::tableCellSizeForIndex(engine::TableView*, int index) {
    if (cellSizeCallback) {
        cellSizeCallback->setTag(index);
        cellSizeCallback->execute();
    }
    return cellSize;
}

int brxUITableView::numberOfCellsInTableView(engine::TableView*) { return numberOfCells; }

engine::Size brxUITableView::cellSizeForTable(engine::TableView*) { return cellSize; }

void brxUITableView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    touchedCell = cell;
    if (!cellTouchCallback) return;
    touchedIdx = cell ? cell->getIndex() : engine::TableViewCell::invalidIndex;
    runCallback(cellTouchCallback, cell);
}

void brxUITableView::scrollViewDidScroll(engine::ScrollView*) {}

void brxUITableView::scrollViewDidZoom(engine::ScrollView*) {}

engine::CallFunction* brxUITableView::getCellTouchCallback() const { return cellTouchCallback; }

void brxUITableView::setCellTouchCallback(engine::CallFunction* action) {
    engine::assignRetained(cellTouchCallback, action);
}

engine::CallFunction* brxUITableView::getCellProcessCallback() const { return cellProcessCallback; }

void brxUITableView::setCellProcessCallback(engine::CallFunction* action) {
    engine::assignRetained(cellProcessCallback, action);
}

engine::CallFunction* brxUITableView::getCellSizeCallback() const { return cellSizeCallback; }

void brxUITableView::setCellSizeCallback(engine::CallFunction* action) {
    engine::assignRetained(cellSizeCallback, action);
}

engine::Point brxUITableView::getOriginContentOffset() const { return originContentOffset; }

void brxUITableView::setOriginContentOffset(const engine::Point& offset) { originContentOffset = offset; }

void brxUITableView::setDirection(bool horizontal) { tableView->setDirection(directionFor(horizontal)); }

void brxUITableView::setBounceable(bool bounceable) { tableView->setBounceable(bounceable); }

void brxUITableView::reloadData() { tableView->reloadData(); }

void brxUITableView::updateCellAtIndex(int index) {
    if (index < numberOfCells) tableView->updateCellAtIndex(index);
}

void brxUITableView::removeCellAtIndex(int index) {
    // A cell that is not there cannot go: the count never falls below the cells shown.
    if (index < 0 || index >= numberOfCells) return;
    --numberOfCells;
    tableView->removeCellAtIndex(index);
    tableView->reloadData();
}

engine::TableViewCell* brxUITableView::addCell() {
    engine::TableViewCell* cell = engine::TableViewCell::create();
    cell->setIndex(currentIdx);
    cell->setContentSize(cellSize);
    currentCell = cell;
    return cell;
}

void brxUITableView::setEnableFrame(bool enable, const std::string& image) {
    if (!enable || cellFrame) return;
    const engine::Size frameSize(viewSize.width + kFrameMargin * cellSize.width,
                                 viewSize.height + kFrameMargin * cellSize.height);
    cellFrame = brxNodeFrame::create(frameSize, image);
    cellFrame->setPosition(frameSize.width * 0.5f - kFrameShiftX * cellSize.width,
                           frameSize.height * 0.5f - kFrameShiftY * cellSize.height);
    addChild(cellFrame, kFrameZOrder);
}
