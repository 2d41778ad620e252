#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TableViewCell.h"

namespace engine {

class TableView;

// Answers a table view's questions about its cells.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // The size of cell `index`; by default every cell has the size `cellSizeForTable` gives.
    virtual Size tableCellSizeForIndex(TableView* table, int /*index*/) { return cellSizeForTable(table); }
    // The size of every cell; 0 × 0 by default.
    virtual Size cellSizeForTable(TableView* /*table*/) { return {}; }
    // The cell to show at `index`: one from `dequeueCell` or a new one; null shows no cell there.
    virtual TableViewCell* tableCellAtIndex(TableView* table, int index) = 0;
    // How many cells the table has; below 0 counts as none.
    virtual int numberOfCellsInTableView(TableView* table) = 0;
};

// Told what happens to a table view's cells and, as a scroll view delegate, of its scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    // A touch began and ended on the cell without scrolling the table.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    // A touch began on the cell; it may still turn into a scroll.
    virtual void tableCellHighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The touch that highlighted the cell ended, scrolled or was cancelled.
    virtual void tableCellUnhighlight(TableView* /*table*/, TableViewCell* /*cell*/) {}
    // The cell goes out of sight and waits for reuse.
    virtual void tableCellWillRecycle(TableView* /*table*/, TableViewCell* /*cell*/) {}
};

// A scroll view that shows a column (or row) of cells from a data source, asking only for the
// cells in sight and keeping those that leave it for reuse.
//
// Layout: cells follow each other along the scrolling direction (vertical by default, or
// horizontal), each as long as the data source's size for it. The container is at least as
// large as the view, so a short vertical table filled from the top down (the default) shows
// its cells from the view's top; filled from the bottom up, cell 0 sits at the container's
// bottom. A horizontal table runs from left to right.
//
// Cells: whenever the offset changes through the view, cells out of sight are taken off the
// container (without clean-up, so a reused cell keeps its listeners) and wait in the reuse
// queue (`dequeueCell`); cells newly in sight are asked for. A null cell leaves its place
// empty; a cell handed out again for another index moves there. The number of cells and
// their sizes are read when data are (re)loaded, inserted or removed, and kept till then.
//
// Without a data source the table shows no cells. Neither the data source nor the delegate is
// owned: each must outlive the table or clear itself.
class TableView : public ScrollView {
public:
    enum class FillOrder { TopDown, BottomUp };

    // A table of the given view size over `dataSource` (may be null), loaded at once.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container = nullptr);
    bool initWithViewSize(const Size& viewSize, Node* container) override;

    // --- Sources and settings ------------------------------------------------------------
    // Sets the data source and reloads, showing the start of the table.
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDataSource* getDataSource() const { return dataSource_; }
    // Also the view's scroll view delegate.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    // A change reloads and shows the start of the table.
    void setVerticalFillOrder(FillOrder order);
    FillOrder getVerticalFillOrder() const { return fillOrder_; }
    // Horizontal, or vertical for anything else; a change reloads and shows the start.
    void setDirection(Direction direction) override;
    // A new view size lays the cells out again.
    void setContentSize(const Size& size) override;
    // A cell highlighted by a touch the table will hear no more of is unhighlighted.
    void onExit() override;

    // --- Cells ---------------------------------------------------------------------------
    // Reads the count and sizes again and asks anew for every cell in sight; the offset stays.
    void reloadData();
    // A cell waiting for reuse, or null when there is none.
    TableViewCell* dequeueCell();
    // The cell shown at `index`, or null.
    TableViewCell* cellAtIndex(int index) const;
    // Asks the data source again for cell `index` when it is in sight.
    void updateCellAtIndex(int index);
    // After the data source gained cell `index`: the later cells move on by one.
    void insertCellAtIndex(int index);
    // After the data source lost cell `index`: its cell goes and the later ones move back.
    void removeCellAtIndex(int index);
    // The number of cells as last read from the data source.
    int getNumberOfCells() const { return cellCount_; }
    // Where cell `index` sits (its lower-left corner) in the container.
    Point getCellPosition(int index) const;
    // The index of the cell covering a point of the container's space, or `invalidIndex`.
    int indexAtContainerPoint(const Point& point) const;
    // The cells shown now, by index.
    std::vector<TableViewCell*> getShownCells() const;
    // How many cells wait for reuse.
    std::size_t getReusableCellCount() const { return reusable_.size(); }

    std::string typeName() const override { return "TableView"; }

protected:
    TableView() = default;

    void didScroll() override;
    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

private:
    // A range of cell indexes, both ends included; empty when last < first.
    struct IndexRange {
        int first = 0;
        int last = -1;
    };

    bool isHorizontal() const { return getDirection() == Direction::Horizontal; }
    // Reads the count and the cumulative cell starts from the data source.
    void readCellSizes();
    // The container's size for the cells.
    void updateContainerSize();
    // Moves every shown cell to the place of its index.
    void repositionShownCells();
    // Where a container coordinate lies along the cells, from the first cell's edge.
    float distanceAlongCells(const Point& point) const;
    // The cells that the view shows at the current offset.
    IndexRange visibleRange() const;
    // Puts cells out of sight aside and asks for the ones newly in sight.
    void layoutCells();
    void recycleCells(const std::vector<int>& indexes);
    void recycleAllCells();
    void fetchCell(int index);
    void placeCell(TableViewCell* cell, int index);
    // Takes the cell off the shown map and the reuse queue.
    void forgetCell(const TableViewCell* cell);
    // Shifts the indexes of shown cells from `index` on by `by`.
    void shiftShownCells(int index, int by);
    // Reloads and scrolls to the first cells.
    void reloadShowingStart();
    // The offset that shows the first cells.
    Point startOffset() const;
    TableViewCell* cellAtWorldPoint(const Point& world) const;
    // Forgets the touched cell, unhighlighting it.
    void releaseTouchedCell();
    // Calls the delegate, keeping the table and the delegate alive meanwhile.
    template <typename Call>
    void tellDelegate(Call call);

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    FillOrder fillOrder_ = FillOrder::TopDown;
    int cellCount_ = 0;
    std::vector<float> cellStarts_{0.0f};  // cellCount_ + 1 edges along the direction
    std::map<int, Retained<TableViewCell>> shown_;
    std::deque<Retained<TableViewCell>> reusable_;
    Retained<TableViewCell> touchedCell_;
    bool layingOut_ = false;
};

}  // namespace engine
