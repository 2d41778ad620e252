/*
 * Checks how a TableView turns a data source's count and sizes into a container, and which cells
 * it shows, recycles and reports. The source makes a cell only when the table's queue has none, so
 * its counters reveal reuse, and the delegate writes touches to a journal. In the default top-down
 * order, cell 0 lies at the container's top, which makes the starting offset the view height less
 * the container height. Scrolling, reloading and editing then change the cells in sight, and the
 * tests compare their indexes and positions. A source's data has to change before the table is
 * told of an insertion or removal.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/TableView.h"
#include "support/EngineFixture.h"

using engine::Node;
using engine::Point;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;

namespace {

// Cells 100 long (or of per-index lengths), reused through the table's queue; it counts the
// cells it had to make and can leave chosen indexes without a cell.
class CountingSource : public engine::TableViewDataSource {
public:
    int numberOfCellsInTableView(TableView*) override { return count; }
    Size cellSizeForTable(TableView*) override { return {100, 100}; }
    Size tableCellSizeForIndex(TableView* table, int index) override {
        auto it = lengths.find(index);
        if (it == lengths.end()) return cellSizeForTable(table);
        // The length serves as both width and height, so it holds whichever way the table scrolls.
        return {it->second, it->second};
    }
    TableViewCell* tableCellAtIndex(TableView* table, int index) override {
        // The request is noted before the check for missing cells, so indexes answered with null
        // are listed too.
        asked.push_back(index);
        // Only the presence of the key counts; the mapped bool is not read.
        if (missing.count(index)) return nullptr;
        // Asking the queue first keeps the made count down to the cells that could not be reused.
        TableViewCell* cell = table->dequeueCell();
        if (!cell) {
            cell = TableViewCell::create();
            ++made;
        }
        cell->setContentSize(table->getDirection() == TableView::Direction::Horizontal ? Size(100, 300)
                                                                                       : Size(200, 100));
        return cell;
    }

    int count = 10;
    std::map<int, float> lengths;
    std::map<int, bool> missing;
    std::vector<int> asked;
    int made = 0;
};

// Touch events become strings such as "touched 1", so one comparison checks their kind, cell and
// order. Recycling and scrolling are only counted.
class RecordingDelegate : public engine::TableViewDelegate {
public:
    void tableCellTouched(TableView*, TableViewCell* cell) override { log("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { log("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override { log("unhighlight", cell); }
    void tableCellWillRecycle(TableView*, TableViewCell*) override { ++recycled; }
    void scrollViewDidScroll(engine::ScrollView*) override { ++scrolled; }

    void log(const std::string& what, TableViewCell* cell) {
        journal.push_back(what + " " + std::to_string(cell->getIndex()));
    }

    std::vector<std::string> journal;
    int recycled = 0;
    int scrolled = 0;
};

// A 200 × 300 table at the scene's origin: view and world coordinates agree.
class TableViewTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = runScene();
    }

    TableView* makeTable(engine::TableViewDataSource* dataSource) {
        TableView* table = TableView::create(dataSource, {200, 300});
        table->setDelegate(&delegate);
        scene->addChild(table);
        tick(0);
        return table;
    }

    // The table's own order is kept, so comparing the result also checks that the shown cells are
    // sorted by index.
    static std::vector<int> shownIndexes(const TableView* table) {
        std::vector<int> indexes;
        for (TableViewCell* cell : table->getShownCells()) indexes.push_back(cell->getIndex());
        return indexes;
    }

    static std::vector<Point> shownPositions(const TableView* table) {
        std::vector<Point> positions;
        for (TableViewCell* cell : table->getShownCells()) positions.push_back(cell->getPosition());
        return positions;
    }

    engine::Scene* scene = nullptr;
    CountingSource source;
    RecordingDelegate delegate;
};

// Ten cells of 100 make a container 1000 long. Top down, the offset starts at 300 - 1000 = -700
// and cell 0 sits at 1000 - 100 = 900. The horizontal table is only 200 wide, so two cells fit. A
// cell that merely touches the view's edge is not shown.
TEST_F(TableViewTest, ShowsTheCellsInSightInFillOrder) {
    struct Case {
        const char* name;
        TableView::Direction direction;
        TableView::FillOrder order;
        Point startOffset;
        Size containerSize;
        std::vector<Point> positions;  // of cells 0, 1, 2...
    };
    const Case cases[] = {
        {"top down",
         TableView::Direction::Vertical,
         TableView::FillOrder::TopDown,
         {0, -700},
         {200, 1000},
         {{0, 900}, {0, 800}, {0, 700}}},
        {"bottom up",
         TableView::Direction::Vertical,
         TableView::FillOrder::BottomUp,
         {0, 0},
         {200, 1000},
         {{0, 0}, {0, 100}, {0, 200}}},
        {"horizontal",
         TableView::Direction::Horizontal,
         TableView::FillOrder::TopDown,
         {0, 0},
         {1000, 300},
         {{0, 0}, {100, 0}}},
    };
    for (const Case& c : cases) {
        TableView* table = makeTable(&source);
        // No reload or frame follows these two calls: the setters themselves must lay the table
        // out again.
        table->setVerticalFillOrder(c.order);
        table->setDirection(c.direction);
        EXPECT_EQ(table->getNumberOfCells(), 10) << c.name;
        EXPECT_EQ(table->getContentOffset(), c.startOffset) << c.name;
        EXPECT_EQ(table->getContainer()->getContentSize(), c.containerSize) << c.name;
        EXPECT_EQ(shownPositions(table), c.positions) << c.name;
        table->removeFromParent();
    }
}

// Two cells need only 200, but the container is stretched to the view's 300. Cell 0 therefore lies
// at 200, under the top edge, and the spare room is at the bottom.
TEST_F(TableViewTest, AShortTopDownTableStartsAtTheTopOfTheView) {
    source.count = 2;
    TableView* table = makeTable(&source);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(200, 300));
    EXPECT_EQ(shownPositions(table), (std::vector<Point>{{0, 200}, {0, 100}}));
}

TEST_F(TableViewTest, ScrollingRecyclesCellsOutOfSightAndReusesThem) {
    TableView* table = makeTable(&source);
    EXPECT_EQ(shownIndexes(table), (std::vector<int>{0, 1, 2}));
    // The view now spans 650 to 950 of the container. Cell 0 (900 to 1000) and cell 3 (600 to 700)
    // are both partly in sight, which makes four cells.
    table->setContentOffset({0, -650});
    EXPECT_EQ(shownIndexes(table), (std::vector<int>{0, 1, 2, 3}));
    // With 400 to 700 in sight, cells 0 to 2 go to the queue and cells 4 and 5 are served from it,
    // leaving one spare. This works only if cells are recycled before new ones are asked for.
    table->setContentOffset({0, -400});
    EXPECT_EQ(shownIndexes(table), (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(delegate.recycled, 3);
    table->setContentOffset({0, 0});
    EXPECT_EQ(shownIndexes(table), (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(shownPositions(table), (std::vector<Point>{{0, 200}, {0, 100}, {0, 0}}));
    // Never more than four cells in sight at once: four were ever made.
    EXPECT_EQ(source.made, 4);
    EXPECT_EQ(table->getReusableCellCount(), 1u);
    for (TableViewCell* cell : table->getShownCells()) EXPECT_EQ(cell->getParent(), table->getContainer());
}

// The finger goes up by 250, so the offset goes from -700 to -450. The view then spans 450 to 750,
// which cuts through cells 2 and 5.
TEST_F(TableViewTest, DraggingScrollsTheCellsThrough) {
    TableView* table = makeTable(&source);
    drag({100, 100}, {100, 350});
    ticks(10);
    EXPECT_TRUE(table->getContentOffset().near({0, -450}));
    EXPECT_EQ(shownIndexes(table), (std::vector<int>{2, 3, 4, 5}));
    EXPECT_GT(delegate.scrolled, 0);
}

TEST_F(TableViewTest, CellsOfTheirOwnSizes) {
    source.lengths = {{0, 50}, {1, 250}, {2, 10}};
    source.count = 4;
    TableView* table = makeTable(&source);
    // 50 + 250 + 10 + 100 = 410 high; the view shows the top 300: cells 0 and 1.
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(200, 410));
    EXPECT_EQ(shownIndexes(table), (std::vector<int>{0, 1}));
    // Positions are lower edges counted down from the top: 410 - 50 = 360 for cell 0, then 360 -
    // 250 = 110 for cell 1.
    EXPECT_EQ(table->getCellPosition(0), Point(0, 360));
    EXPECT_EQ(table->getCellPosition(1), Point(0, 110));
    EXPECT_EQ(table->getCellPosition(3), Point(0, 0));
    // Cell 2 spans only 100 to 110, so 105 falls in it. The point at 500 lies above the
    // container's 410 and belongs to no cell.
    EXPECT_EQ(table->indexAtContainerPoint({10, 105}), 2);
    EXPECT_EQ(table->indexAtContainerPoint({10, 500}), TableViewCell::invalidIndex);
}

// Without a source the table counts as empty, and reloads, edits and touches pass without effect.
// Setting a source later fills the table with no separate reload.
TEST_F(TableViewTest, AMissingDataSourceShowsNoCells) {
    TableView* table = makeTable(nullptr);
    EXPECT_EQ(table->getNumberOfCells(), 0);
    EXPECT_TRUE(table->getShownCells().empty());
    table->reloadData();
    table->updateCellAtIndex(0);
    table->insertCellAtIndex(0);
    table->removeCellAtIndex(0);
    drag({100, 100}, {100, 250});
    tap({100, 200});
    ticks(10);
    EXPECT_TRUE(table->getShownCells().empty());
    EXPECT_TRUE(delegate.journal.empty());
    table->setDataSource(&source);
    EXPECT_EQ(shownIndexes(table), (std::vector<int>{0, 1, 2}));
}

// The cells around the gap keep their places: cell 2 does not move up, and a tap at y 150, where
// cell 1 would be, reports nothing.
TEST_F(TableViewTest, ANullCellLeavesItsPlaceEmpty) {
    source.missing = {{1, true}};
    TableView* table = makeTable(&source);
    EXPECT_EQ(shownIndexes(table), (std::vector<int>{0, 2}));
    EXPECT_EQ(table->cellAtIndex(1), nullptr);
    tap({100, 150});
    EXPECT_TRUE(delegate.journal.empty());
}

// The highlight comes with the touch-down. On release the cell loses it before the touch is
// reported; a drag takes the highlight away and reports no touch.
TEST_F(TableViewTest, ATapTellsTheDelegateOfTheCellAndADragDoesNot) {
    makeTable(&source);
    tap({100, 150});  // cell 1 spans 100 to 200 from the top, that is y 100 to 200
    EXPECT_EQ(delegate.journal, (std::vector<std::string>{"highlight 1", "unhighlight 1", "touched 1"}));
    delegate.journal.clear();
    drag({100, 150}, {100, 250});
    EXPECT_EQ(delegate.journal, (std::vector<std::string>{"highlight 1", "unhighlight 1"}));
}

TEST_F(TableViewTest, ACellHandedOutTwiceIsShownOnceAtItsLatestIndex) {
    // A data source that answers every request with the same cell must not leave the table
    // holding one cell in two places.
    struct SameCell : engine::TableViewDataSource {
        int numberOfCellsInTableView(TableView*) override { return 10; }
        Size cellSizeForTable(TableView*) override { return {200, 100}; }
        TableViewCell* tableCellAtIndex(TableView*, int) override { return cell.get(); }
        // The source's own reference keeps the cell alive even while the table does not hold it.
        engine::Retained<TableViewCell> cell{TableViewCell::create()};
    } same;
    TableView* table = makeTable(&same);
    // Indexes 0, 1 and 2 are all answered with this cell, and the last request wins.
    EXPECT_EQ(shownIndexes(table), std::vector<int>{2});
    table->setContentOffset({0, -400});
    table->setContentOffset({0, 0});
    EXPECT_EQ(shownIndexes(table), std::vector<int>{9});
    // The cell is on show, so it must not wait in the queue as well, from where it could be handed
    // out a second time.
    EXPECT_EQ(table->getReusableCellCount(), 0u);
    EXPECT_EQ(same.cell->getParent(), table->getContainer());
    // The source is a local that goes before the fixture is torn down, so the table, still in the
    // scene, has to let go of it first.
    table->setDataSource(nullptr);
}

// Cells after the edited place keep their objects and only change index: the cell at 2 moves to 1
// on removal and back to 2 on insertion.
TEST_F(TableViewTest, RemovingAndInsertingCellsMovesTheLaterOnes) {
    TableView* table = makeTable(&source);
    TableViewCell* second = table->cellAtIndex(2);
    // The source drops its cell first, so that its count already agrees with the table's after the
    // removal.
    source.count = 9;
    table->removeCellAtIndex(0);
    EXPECT_EQ(table->getNumberOfCells(), 9);
    EXPECT_EQ(table->cellAtIndex(1), second);
    EXPECT_EQ(second->getIndex(), 1);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(200, 900));

    source.count = 10;
    source.asked.clear();
    table->insertCellAtIndex(0);
    EXPECT_EQ(table->cellAtIndex(2), second);
    EXPECT_EQ(second->getIndex(), 2);
    // Only the new cell is fetched; the cells moved along are not asked for again.
    EXPECT_EQ(source.asked, std::vector<int>{0});

    source.asked.clear();
    table->updateCellAtIndex(1);
    EXPECT_EQ(source.asked, std::vector<int>{1});
    // With ten cells the valid indexes are 0 to 9. Indexes outside that range are ignored, with no
    // request to the source and no change in the count.
    table->updateCellAtIndex(10);
    table->updateCellAtIndex(-1);
    table->removeCellAtIndex(12);
    EXPECT_EQ(source.asked, std::vector<int>{1});
    EXPECT_EQ(table->getNumberOfCells(), 10);
}

// The offset stays at -400 instead of returning to the starting -700. The three cells made at
// first serve the scroll and then the reload, so none is made anew.
TEST_F(TableViewTest, ReloadKeepsTheOffsetAndAsksForTheCellsAgain) {
    TableView* table = makeTable(&source);
    table->setContentOffset({0, -400});
    source.asked.clear();
    table->reloadData();
    EXPECT_EQ(table->getContentOffset(), Point(0, -400));
    EXPECT_EQ(source.asked, (std::vector<int>{3, 4, 5}));
    EXPECT_EQ(source.made, 3);
}

// The table is removed from inside its own touch callback, which runs while it is still handling
// the touch. The frames afterwards check that nothing still relies on it, and the scene ends up
// empty because the table was its only child.
TEST_F(TableViewTest, ATableMayBeDestroyedByItsDelegate) {
    struct Remover : RecordingDelegate {
        void tableCellTouched(TableView* table, TableViewCell*) override { table->removeFromParent(); }
    } remover;
    TableView* table = makeTable(&source);
    table->setDelegate(&remover);
    tap({100, 150});
    ticks(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

}  // namespace
