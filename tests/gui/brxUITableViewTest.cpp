/*
 * Checks a brxUITableView from outside, through its calls and simulated taps, and looks at the
 * engine table it wraps to see the effect. A typical test installs a fill action, sets a count and
 * reloads; the engine table then asks the wrapper for cells, and the wrapper runs the action with
 * a cell to reuse or with null. The action notes what it did in the fixture's counters, which a
 * test clears before the step it wants to measure. Other tests cover removal, the frame, and who
 * keeps whom alive.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/base/ReleasePool.h"
#include "engine/scene/Scene.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/TableView.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxNodeFrame.h"
#include "guilib/Classes/gui/brxUITableView.h"

namespace {

using engine::CallFunction;
using engine::CallFunctionN;
using engine::Node;
using engine::Point;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;

// A 200 × 300 table of 200 × 100 cells whose lower-left corner lies on the scene's origin, so
// view and world coordinates agree; cell 0 is at the top.
class brxUITableViewTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        scene = runScene();
        table = brxUITableView::create(Size(200, 300), Size(200, 100), true);
        // The anchor is the centre, so half the size, 200 / 2 and 300 / 2, brings the lower-left
        // corner to (0, 0). The tap points in the touch test depend on this.
        table->setPosition(100, 150);
        scene->addChild(table);
        tick(0);
    }

    // A fill action that makes a cell when the table has none to reuse, names it after its index
    // and notes each request.
    void fillCells() {
        // A null target means the table has no cell to spare, and addCell then supplies one. In
        // both cases the cell has to be the table's current one by the time it is filled.
        table->setCellProcessCallback(CallFunctionN::create([this](Node* target) {
            const bool reused = target != nullptr;
            TableViewCell* cell = reused ? static_cast<TableViewCell*>(target) : table->addCell();
            EXPECT_EQ(cell, table->getCurrentCell());
            // Renaming a reused cell too is what lets shownNames tell a refilled cell from a stale
            // one.
            cell->setName("cell " + std::to_string(table->getCurrentIdx()));
            filled.push_back(table->getCurrentIdx());
            if (reused) ++reuses;
        }));
    }

    void showCells(int count) {
        table->setNumberOfCells(count);
        table->reloadData();
    }

    std::vector<std::string> shownNames() const {
        std::vector<std::string> names;
        for (TableViewCell* cell : table->getTableView()->getShownCells()) names.push_back(cell->getName());
        return names;
    }

    engine::Scene* scene = nullptr;
    brxUITableView* table = nullptr;
    std::vector<int> filled;
    int reuses = 0;
};

TEST_F(brxUITableViewTest, WrapsTheEngineTableAtItsCentreAsDataSourceAndDelegate) {
    TableView* inner = table->getTableView();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->getParent(), table);
    EXPECT_EQ(inner->getDataSource(), table);
    EXPECT_EQ(inner->getDelegate(), table);
    EXPECT_EQ(inner->getViewSize(), Size(200, 300));
    EXPECT_EQ(inner->getContentOffset(), Point(0, 0));
    EXPECT_EQ(inner->getVerticalFillOrder(), TableView::FillOrder::TopDown);
    EXPECT_EQ(table->getContentSize(), Size(200, 300));
    EXPECT_EQ(table->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(table->cellSizeForTable(inner), Size(200, 100));
    EXPECT_EQ(table->numberOfCellsInTableView(inner), 0);
}

// True means vertical to create but horizontal to setDirection. A table made with true and then
// given setDirection(true) therefore ends up horizontal, and false turns a horizontal one
// vertical.
TEST_F(brxUITableViewTest, InitAndSetDirectionTakeOppositeFlags) {
    struct Case {
        const char* name;
        bool vertical;
        int setHorizontal;  // -1: not called
        TableView::Direction expected;
    };
    const Case cases[] = {
        {"vertical", true, -1, TableView::Direction::Vertical},
        {"horizontal", false, -1, TableView::Direction::Horizontal},
        {"vertical, then not horizontal", true, 0, TableView::Direction::Vertical},
        {"vertical, then horizontal", true, 1, TableView::Direction::Horizontal},
        {"horizontal, then not horizontal", false, 0, TableView::Direction::Vertical},
    };
    for (const Case& c : cases) {
        brxUITableView* other = brxUITableView::create(Size(200, 300), Size(200, 100), c.vertical);
        if (c.setHorizontal >= 0) other->setDirection(c.setHorizontal == 1);
        EXPECT_EQ(other->getTableView()->getDirection(), c.expected) << c.name;
    }
}

TEST_F(brxUITableViewTest, TheFillActionMakesCellsAndFillsReusedOnes) {
    fillCells();
    showCells(3);
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"cell 0", "cell 1", "cell 2"}));
    for (TableViewCell* cell : table->getTableView()->getShownCells()) {
        EXPECT_EQ(cell->getContentSize(), Size(200, 100));
    }
    EXPECT_EQ(reuses, 0);

    // Ten cells, scrolled to the top and then down by two: the two that left are filled again.
    showCells(10);
    TableView* inner = table->getTableView();
    // Ten cells of 100 make 1000 points of content in a 300-point view. With top-down filling the
    // minimum offset shows the top, and adding 200 moves the content up by two cells.
    inner->setContentOffset(inner->getMinContainerOffset());
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"cell 0", "cell 1", "cell 2"}));
    // The reload and the first scroll may have reused cells as well; resetting leaves just those
    // of the next scroll.
    reuses = 0;
    inner->setContentOffset(inner->getMinContainerOffset() + Point(0, 200));
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"cell 2", "cell 3", "cell 4"}));
    EXPECT_EQ(reuses, 2);
}

// Without a fill action the table used to be handed the last filled cell for every index (or
// null before any): one cell hopping from place to place. Now no cell is shown at all.
TEST_F(brxUITableViewTest, WithoutAFillActionNoCellIsShown) {
    showCells(3);
    EXPECT_TRUE(table->getTableView()->getShownCells().empty());

    fillCells();
    table->reloadData();
    EXPECT_EQ(shownNames(), (std::vector<std::string>{"cell 0", "cell 1", "cell 2"}));

    table->setCellProcessCallback(nullptr);
    // Emptied so that the last check proves the removed action did not run again.
    filled.clear();
    table->reloadData();
    EXPECT_TRUE(table->getTableView()->getShownCells().empty());
    EXPECT_EQ(table->tableCellAtIndex(table->getTableView(), 1), nullptr);
    EXPECT_TRUE(filled.empty());
}

// The wrapper writes the index into the action's tag before running it, so the action learns which
// cell is meant by reading its own tag. It has no way to return a size, and the 200 × 100 given to
// create stands.
TEST_F(brxUITableViewTest, TheSizeActionHearsTheIndexAsItsTagAndTheSizeStays) {
    std::vector<int> tags;
    CallFunction* sizeAction = CallFunction::create([&] { tags.push_back(table->getCellSizeCallback()->getTag()); });
    table->setCellSizeCallback(sizeAction);
    EXPECT_EQ(table->tableCellSizeForIndex(table->getTableView(), 5), Size(200, 100));
    EXPECT_EQ(tags, std::vector<int>{5});
    tags.clear();
    showCells(3);
    // Compared as sets, because the reload may ask for an index more than once and in another
    // order.
    EXPECT_EQ(std::set<int>(tags.begin(), tags.end()), (std::set<int>{0, 1, 2}));
}

TEST_F(brxUITableViewTest, ATouchedCellIsTheTouchActionsTarget) {
    fillCells();
    showCells(3);
    std::vector<std::string> touched;
    table->setCellTouchCallback(CallFunctionN::create([&](Node* target) {
        // A failed assertion here leaves just the lambda, not the test; the missing entry then
        // shows up in the comparison below.
        ASSERT_NE(target, nullptr);
        touched.push_back(target->getName() + " at " + std::to_string(table->getTouchedIdx()));
    }));
    tap({100, 150});  // cell 1 spans y 100 to 200
    tap({100, 50});
    EXPECT_EQ(touched, (std::vector<std::string>{"cell 1 at 1", "cell 2 at 2"}));
    EXPECT_EQ(table->getTouchedCell()->getName(), "cell 2");
}

TEST_F(brxUITableViewTest, UpdatingACellBeyondTheCountDoesNothingAndRemovingOneReloads) {
    fillCells();
    showCells(3);
    filled.clear();
    // With three cells the last index is 2, so 3 is the first one out of range.
    table->updateCellAtIndex(3);
    EXPECT_TRUE(filled.empty());
    table->updateCellAtIndex(1);
    EXPECT_EQ(filled, std::vector<int>{1});

    table->removeCellAtIndex(1);
    EXPECT_EQ(table->getNumberOfCells(), 2);
    EXPECT_EQ(table->getTableView()->getNumberOfCells(), 2);
    EXPECT_EQ(table->getTableView()->getShownCells().size(), 2u);
}

TEST_F(brxUITableViewTest, RemovingACellThatIsNotThereChangesNothing) {
    fillCells();
    showCells(2);
    filled.clear();
    for (int index : {-1, 2, 5}) {
        table->removeCellAtIndex(index);
        EXPECT_EQ(table->getNumberOfCells(), 2) << index;
        EXPECT_EQ(table->getTableView()->getShownCells().size(), 2u) << index;
    }
    // No fill request at all means that a refused removal does not reload either.
    EXPECT_TRUE(filled.empty());

    // Emptied one by one, the count stops at nothing.
    table->removeCellAtIndex(0);
    table->removeCellAtIndex(0);
    // The count has gone 2, 1, 0 by now, so index 0 no longer exists and this third call must not
    // take it to -1.
    table->removeCellAtIndex(0);
    EXPECT_EQ(table->getNumberOfCells(), 0);
    EXPECT_EQ(table->getTableView()->getNumberOfCells(), 0);
    EXPECT_TRUE(table->getTableView()->getShownCells().empty());
}

TEST_F(brxUITableViewTest, TheFrameIsMadeOnceAroundTheView) {
    picture("frame.png", 30, 30);
    table->setEnableFrame(false, "frame.png");
    EXPECT_EQ(table->getCellFrame(), nullptr);

    table->setEnableFrame(true, "frame.png");
    brxNodeFrame* frame = table->getCellFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getParent(), table);
    EXPECT_EQ(frame->getLocalZOrder(), -10);
    EXPECT_EQ(frame->getContentSize(), Size(230, 315));
    EXPECT_EQ(frame->getFrameForeground(), nullptr);
    // Half the frame's size less 14 and 5, which gives (101, 152.5).
    EXPECT_FLOAT_EQ(frame->getPositionX(), 115 - 14);
    EXPECT_FLOAT_EQ(frame->getPositionY(), 157.5f - 5);

    // An equal child count shows that neither call adds a second frame or takes the first away;
    // switching off keeps the object.
    const std::size_t children = table->getChildrenCount();
    table->setEnableFrame(true, "frame.png");
    table->setEnableFrame(false, "frame.png");
    EXPECT_EQ(table->getCellFrame(), frame);
    EXPECT_EQ(table->getChildrenCount(), children);
}

TEST_F(brxUITableViewTest, CallbackSettersRetainTheNewActionAndReleaseTheOld) {
    engine::Retained<CallFunction> first(CallFunction::create([] {}));
    engine::Retained<CallFunction> second(CallFunction::create([] {}));
    // Drops the references the pool still holds from create, so that the number read next is the
    // test's own hold alone. Both actions are made alike, so it serves for the second too.
    engine::ReleasePool::instance().drain();
    const unsigned alone = first->referenceCount();

    using Getter = CallFunction* (brxUITableView::*)() const;
    using Setter = void (brxUITableView::*)(CallFunction*);
    const std::pair<Getter, Setter> accessors[] = {
        {&brxUITableView::getCellTouchCallback, &brxUITableView::setCellTouchCallback},
        {&brxUITableView::getCellProcessCallback, &brxUITableView::setCellProcessCallback},
        {&brxUITableView::getCellSizeCallback, &brxUITableView::setCellSizeCallback},
    };
    for (const auto& [get, set] : accessors) {
        (table->*set)(first.get());
        (table->*set)(first.get());
        EXPECT_EQ((table->*get)(), first.get());
        // Set twice but held once: giving the action already in place must not add a reference or
        // drop the last one.
        EXPECT_EQ(first->referenceCount(), alone + 1);
        (table->*set)(second.get());
        EXPECT_EQ(first->referenceCount(), alone);
        EXPECT_EQ(second->referenceCount(), alone + 1);
        (table->*set)(nullptr);
        EXPECT_EQ(second->referenceCount(), alone);
    }
    // The table lets go of all three when it goes.
    for (const auto& accessor : accessors) (table->*accessor.second)(second.get());
    // The same action fills three slots and is held once for each.
    EXPECT_EQ(second->referenceCount(), alone + 3);
    table->removeFromParent();
    table = nullptr;
    engine::ReleasePool::instance().drain();
    EXPECT_EQ(second->referenceCount(), alone);
}

// Holding the engine table keeps it alive past the wrapper. The wrapper has to clear both pointers
// to itself as it goes, or the reload would call a destroyed object.
TEST_F(brxUITableViewTest, AnEngineTableThatOutlivesItsOwnerAsksNoMore) {
    fillCells();
    showCells(3);
    engine::Retained<TableView> inner(table->getTableView());
    table->removeFromParent();
    table = nullptr;
    engine::ReleasePool::instance().drain();
    EXPECT_EQ(inner->getDataSource(), nullptr);
    EXPECT_EQ(inner->getDelegate(), nullptr);
    inner->reloadData();
    EXPECT_TRUE(inner->getShownCells().empty());
}

TEST_F(brxUITableViewTest, TheOriginOffsetIsOnlyStored) {
    table->setOriginContentOffset(Point(12, -40));
    EXPECT_EQ(table->getOriginContentOffset(), Point(12, -40));
    EXPECT_EQ(table->getTableView()->getContentOffset(), Point(0, 0));
}

}  // namespace
