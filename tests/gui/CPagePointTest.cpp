/*
 * Checks a row of page dots in which one dot shows the "on" picture and the others the "off"
 * picture. Creation takes the number of dots and the selected index; later calls change the gap or
 * the selection on the same dots. The tests read back the dots' positions and textures, including
 * for indices outside the row and for rows without dots.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/CPagePoint.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

namespace {

// Dots 20 points wide: "on.png" marks the selected page, "off.png" the others.
class CPagePointTest : public testing_support::FunctionsFixture {
protected:
    void SetUp() override {
        FunctionsFixture::SetUp();
        picture("on.png", 20, 20);
        picture("off.png", 20, 20);
    }

    // Which dots show the selected picture.
    static std::vector<bool> selectedDots(const CPagePoint* row) {
        // Pictures are told apart by texture pointer, which works because the lookup by name gives
        // the same texture the dots use.
        engine::Texture* on = brx_GetSpriteFrame("on.png")->getTexture();
        std::vector<bool> selected;
        for (engine::Sprite* dot : row->getDots()) selected.push_back(dot->getSpriteFrame()->getTexture() == on);
        return selected;
    }

    static std::vector<float> centres(const CPagePoint* row) {
        std::vector<float> xs;
        for (engine::Sprite* dot : row->getDots()) xs.push_back(dot->getPositionX());
        return xs;
    }
};

TEST_F(CPagePointTest, FiveDotsAreCentredOnTheOriginAndSpacedByTheGap) {
    CPagePoint* row = CPagePoint::create("on.png", "off.png", 5, 0);
    // The first centre lies half the row's length left of the origin: 5 × 20 = 100, so -50, and
    // each next one is 20 further.
    EXPECT_EQ(centres(row), (std::vector<float>{-50, -30, -10, 10, 30}));
    for (engine::Sprite* dot : row->getDots()) {
        EXPECT_EQ(dot->getParent(), row);
        EXPECT_EQ(dot->getPositionY(), 0);
    }
    // A height set by hand shows that updatePosition changes only the horizontal places.
    row->getDots()[3]->setPositionY(7);
    row->updatePosition(10);
    // A gap of 10 makes the pitch 30 and the row 150 long, so it starts at -75.
    EXPECT_EQ(centres(row), (std::vector<float>{-75, -45, -15, 15, 45}));
    EXPECT_EQ(row->getDots()[3]->getPositionY(), 7);
}

TEST_F(CPagePointTest, TheRowsLengthIsHalvedInWholePoints) {
    // Three dots of 20 with a gap of 5.5: a pitch of 25.5, a row of 76.5 taken as 76, halved to 38.
    CPagePoint* row = CPagePoint::create("on.png", "off.png", 3, 0);
    row->updatePosition(5.5f);
    EXPECT_EQ(centres(row), (std::vector<float>{-38, -12.5f, 13}));
}

TEST_F(CPagePointTest, OnlyTheSelectedDotShowsTheSelectedPicture) {
    CPagePoint* row = CPagePoint::create("on.png", "off.png", 5, 1);
    EXPECT_EQ(selectedDots(row), (std::vector<bool>{false, true, false, false, false}));
    row->setShowIndex(2);
    EXPECT_EQ(selectedDots(row), (std::vector<bool>{false, false, true, false, false}));
    // These are one before the first dot, one past the last, and far outside. None of them selects
    // a dot, and the dot selected before is cleared.
    for (int outside : {-1, 5, 40}) {
        row->setShowIndex(outside);
        EXPECT_EQ(selectedDots(row), std::vector<bool>(5, false)) << outside;
    }
}

TEST_F(CPagePointTest, NoDotsForACountOfZeroOrLess) {
    for (short count : {0, -3}) {
        CPagePoint* row = CPagePoint::create("on.png", "off.png", count, 0);
        EXPECT_TRUE(row->getDots().empty()) << count;
        EXPECT_EQ(row->getChildrenCount(), 0u) << count;
        // Both calls must cope with an empty list of dots; there is nothing to check beyond their
        // returning.
        row->setShowIndex(0);
        row->updatePosition(4);
    }
}

}  // namespace
