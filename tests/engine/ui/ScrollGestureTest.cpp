#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/TableView.h"
#include "engine/ui/WidgetButton.h"
#include "engine/ui/WidgetScrollView.h"

namespace ui_test {
namespace {

using engine::ControlButton;
using engine::Point;
using engine::Size;
using engine::WidgetButton;
using engine::WidgetScrollView;
using Phase = engine::TouchWidget::TouchEventType;
using Journal = std::vector<std::string>;

std::string nameOf(Phase phase) {
    switch (phase) {
        case Phase::Began:
            return "began";
        case Phase::Moved:
            return "moved";
        case Phase::Ended:
            return "ended";
        case Phase::Cancelled:
            return "cancelled";
    }
    return "?";
}

// A list of buttons as a shop shows one: a vertical view of 400 × 300 at (0, 400), so it shows
// y 400 to 700, with an inner container of 400 × 900 whose top starts on the view's top. A
// button 50 points below the container's top has its centre at (200, 650) on screen.
class ScrollGestureTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        writePicture("row.png", 300, 80);
        writePicture("up.png", 300, 80);
        view = WidgetScrollView::create();
        view->setContentSize({400, 300});
        view->setInnerContainerSize({400, 900});
        view->setPosition(0, 400);
        scene->addChild(view);
    }

    WidgetButton* addWidgetButton(const Point& at) {
        WidgetButton* button = WidgetButton::create("row.png");
        button->setPosition(at);
        button->setTouchEventCallback([this](engine::Node*, Phase phase) { journal.push_back(nameOf(phase)); });
        view->addChild(button);
        tick(0);
        return button;
    }

    ControlButton* addControlButton(const Point& at) {
        ControlButton* button = ControlButton::create(engine::Sprite::create("up.png"), nullptr);
        button->setPosition(at);
        button->addHandler(ControlButton::EventType::TouchDown,
                           [this](engine::Node*, ControlButton::EventType) { journal.push_back("down"); });
        button->addHandler(ControlButton::EventType::TouchUpInside,
                           [this](engine::Node*, ControlButton::EventType) { journal.push_back("upInside"); });
        button->addHandler(ControlButton::EventType::TouchCancel,
                           [this](engine::Node*, ControlButton::EventType) { journal.push_back("cancel"); });
        view->addChild(button);
        tick(0);
        return button;
    }

    // The inner container's top sits on the view's: buttons near the top of it show at first.
    static Point inContainer(float x, float yFromTop) { return {x, 900 - yFromTop}; }

    WidgetScrollView* view = nullptr;
    Journal journal;
};

TEST_F(ScrollGestureTest, ADragThatStartsOnAWidgetButtonScrollsTheListAndCancelsThePress) {
    WidgetButton* button = addWidgetButton(inContainer(200, 50));
    const float startY = view->getInnerContainer()->getPositionY();
    drag({200, 650}, {200, 750}, 5);  // up by 100: the list shows what lies further down
    EXPECT_EQ(view->getInnerContainer()->getPositionY(), startY + 100);
    EXPECT_EQ(journal, (Journal{"began", "cancelled"}));
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(ScrollGestureTest, AShortDragEndingOnTheButtonPastTheSlopIsAScrollNotAClick) {
    addWidgetButton(inContainer(200, 50));
    drag({150, 650}, {150, 670}, 2);  // 20 points: past the slop, still on the button
    EXPECT_EQ(journal, (Journal{"began", "cancelled"}));
}

TEST_F(ScrollGestureTest, AMoveWithinTheSlopStillClicks) {
    addWidgetButton(inContainer(200, 50));
    drag({200, 650}, {200, 655}, 1);
    EXPECT_EQ(journal, (Journal{"began", "moved", "ended"}));
}

TEST_F(ScrollGestureTest, AControlButtonInAListHandsADragToTheList) {
    addControlButton(inContainer(200, 50));
    const float startY = view->getInnerContainer()->getPositionY();
    drag({200, 650}, {200, 690}, 5);
    EXPECT_EQ(view->getInnerContainer()->getPositionY(), startY + 40);
    EXPECT_EQ(journal, (Journal{"down", "cancel"}));
    journal.clear();
    tap({200, 670});  // where the button is now
    EXPECT_EQ(journal, (Journal{"down", "upInside"}));
}

TEST_F(ScrollGestureTest, AButtonThatLeavesMidPressLeavesTheListItsTouch) {
    WidgetButton* button = addWidgetButton(inContainer(200, 50));
    touchDown({200, 650});
    button->removeFromParent();
    // The list hears the rest of the touch itself: it scrolls, and takes the next touch too.
    const float startY = view->getInnerContainer()->getPositionY();
    touchMove({200, 700});
    touchUp({200, 700});
    EXPECT_EQ(view->getInnerContainer()->getPositionY(), startY + 50);
    EXPECT_FALSE(view->isDragging());
    drag({200, 500}, {200, 540}, 4);
    EXPECT_EQ(view->getInnerContainer()->getPositionY(), startY + 90);
    EXPECT_EQ(journal, (Journal{"began"}));
}

TEST_F(ScrollGestureTest, ALeavingSceneTakesItsPressedListAlong) {
    addWidgetButton(inContainer(200, 50));
    touchDown({200, 650});
    // The scene goes mid-press; nothing of it may stay behind (the leak checker would tell).
    runScene();
    touchUp({200, 650});
    EXPECT_EQ(journal, (Journal{"began"}));
}

TEST_F(ScrollGestureTest, AWidgetScrolledOutOfSightTakesNoTouchWhereItWouldBe) {
    // The button sits below the view's lower edge, where nothing of the list is shown.
    addBackstop();
    addWidgetButton(inContainer(200, 350));
    tap({200, 350});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(backstopTouches, 1);
}

TEST_F(ScrollGestureTest, AWidgetClippedByAClippingNodeTakesNoTouchOutsideTheClip) {
    addBackstop();
    engine::ClippingNode* clip = engine::ClippingNode::create();
    clip->setContentSize({100, 100});
    clip->setPosition(500, 500);  // x and y 500 to 600
    clip->setAnchorPoint({0, 0});
    scene->addChild(clip);
    ControlButton* button = ControlButton::create(engine::Sprite::create("up.png"), nullptr);
    button->setPosition(50, 50);  // covers x 450..750 on screen, the clip only 500..600
    button->addHandler(ControlButton::EventType::TouchDown,
                       [this](engine::Node*, ControlButton::EventType) { journal.push_back("down"); });
    clip->addChild(button);
    tick(0);
    tap({690, 550});
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(backstopTouches, 1);
    tap({550, 550});
    EXPECT_EQ(journal, (Journal{"down"}));
}

// Cells of the default size, as most lists leave them: only the table knows their extents.
class DefaultSizedCells : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    int numberOfCellsInTableView(engine::TableView*) override { return 5; }
    Size cellSizeForTable(engine::TableView*) override { return {400, 100}; }
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, int) override {
        engine::TableViewCell* cell = table->dequeueCell();
        return cell ? cell : engine::TableViewCell::create();
    }
    void tableCellTouched(engine::TableView*, engine::TableViewCell* cell) override {
        touched.push_back(cell->getIndex());
    }
    std::vector<int> touched;
};

TEST_F(ScrollGestureTest, ATableCellOfTheDefaultSizeReportsItsTouch) {
    DefaultSizedCells cells;
    engine::TableView* table = engine::TableView::create(&cells, {400, 300});
    table->setDelegate(&cells);
    table->setPosition(500, 0);  // x 500 to 900, y 0 to 300, beside the list
    scene->addChild(table);
    tick(0);
    // Filled from the top: cell 0 covers the view's top 100 points, cell 1 the next.
    tap({510, 250});
    tap({700, 150});
    EXPECT_EQ(cells.touched, (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace ui_test
