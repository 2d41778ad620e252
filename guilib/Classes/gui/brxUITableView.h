#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Node.h"
#include "engine/ui/TableView.h"

namespace engine {
class CallFunction;
}  // namespace engine

class brxNodeFrame;

// A scrolling table of equal cells whose owner works through three call-function actions: one
// fills a cell, one hears of size requests, one of touched cells. The node wraps the engine's
// table view, answers it as data source and delegate, and may put a frame around itself.
//
// Filling: when the table needs cell i, the fill action runs with a reusable cell (or null) as
// its target while `getCurrentIdx` is i; with a null target it makes a cell with `addCell`. It
// fills `getCurrentCell()`, which the table then shows. Without a fill action no cell is shown.
//
// The node is anchored at its centre and its content size is the view size; the table lies
// over the whole of it.
class brxUITableView : public engine::Node, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    // A table of the view size whose cells all have `cellSize`, scrolling vertically when
    // `vertical` is true and horizontally otherwise; auto-released.
    static brxUITableView* create(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    // Makes the engine's table, filled from the top down, with this node as its data source and
    // delegate, at offset (0, 0). Always true.
    using engine::Node::init;
    bool init(const engine::Size& viewSize, const engine::Size& cellSize, bool vertical);
    // Releases the three actions and leaves the table without data source and delegate.
    ~brxUITableView() override;

    // --- Data source and delegate ------------------------------------------------------
    // The cell for index i from the fill action; null (no cell) without one.
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int index) override;
    // Runs the size action with index i as its tag; always answers the cell size.
    engine::Size tableCellSizeForIndex(engine::TableView* table, int index) override;
    // The number of cells.
    int numberOfCellsInTableView(engine::TableView* table) override;
    // The cell size.
    engine::Size cellSizeForTable(engine::TableView* table) override;
    // Runs the touch action with the touched cell as its target.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    // Nothing.
    void scrollViewDidScroll(engine::ScrollView* view) override;
    // Nothing.
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // --- Callbacks and stored offset ---------------------------------------------------
    // Each setter ignores the action it already holds, otherwise retains the new one and
    // releases the old.
    virtual engine::CallFunction* getCellTouchCallback() const;
    virtual void setCellTouchCallback(engine::CallFunction* action);
    virtual engine::CallFunction* getCellProcessCallback() const;
    virtual void setCellProcessCallback(engine::CallFunction* action);
    virtual engine::CallFunction* getCellSizeCallback() const;
    virtual void setCellSizeCallback(engine::CallFunction* action);
    // A point the owner keeps with the table; it has no effect on the table.
    virtual engine::Point getOriginContentOffset() const;
    virtual void setOriginContentOffset(const engine::Point& offset);

    // --- Table -------------------------------------------------------------------------
    // Horizontal scrolling when true, vertical when false.
    void setDirection(bool horizontal);
    // Whether the table bounces at its ends.
    void setBounceable(bool bounceable);
    // Asks again for every cell in sight.
    void reloadData();
    // Asks again for cell i, when i is below the number of cells.
    void updateCellAtIndex(int index);
    // One cell fewer: cell i goes, the table reloads; an index outside the cells changes nothing.
    void removeCellAtIndex(int index);
    // The number of cells the table shows; read by the table when it (re)loads.
    void setNumberOfCells(int count) { numberOfCells = count; }
    int getNumberOfCells() const { return numberOfCells; }

    // --- Cells -------------------------------------------------------------------------
    // A new cell for the index being filled, of the cell size; it becomes the current cell.
    engine::TableViewCell* addCell();
    // The cell being filled (or last filled).
    engine::TableViewCell* getCurrentCell() const { return currentCell.get(); }
    // The index being filled (or last filled).
    int getCurrentIdx() const { return currentIdx; }
    // The cell last touched and its index.
    engine::TableViewCell* getTouchedCell() const { return touchedCell.get(); }
    int getTouchedIdx() const { return touchedIdx; }
    engine::TableView* getTableView() const { return tableView; }

    // With true, puts a frame of the picture around the table, once; false changes nothing.
    void setEnableFrame(bool enable, const std::string& image);
    // The frame, or null before `setEnableFrame(true, ...)`.
    brxNodeFrame* getCellFrame() const { return cellFrame; }

    std::string typeName() const override { return "brxUITableView"; }

protected:
    brxUITableView() = default;

private:
    // Makes the cell the action's target and runs the action.
    static void runCallback(engine::CallFunction* action, engine::Node* target);

    engine::CallFunction* cellTouchCallback = nullptr;    // retained
    engine::CallFunction* cellProcessCallback = nullptr;  // retained
    engine::CallFunction* cellSizeCallback = nullptr;     // retained
    int numberOfCells = 0;
    int currentIdx = engine::TableViewCell::invalidIndex;
    engine::Size cellSize;
    engine::Size viewSize;
    engine::Retained<engine::TableViewCell> touchedCell;
    int touchedIdx = engine::TableViewCell::invalidIndex;
    engine::Point originContentOffset;
    engine::TableView* tableView = nullptr;  // a child
    engine::Retained<engine::TableViewCell> currentCell;
    brxNodeFrame* cellFrame = nullptr;  // a child once made
};
