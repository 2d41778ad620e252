/*
 * Builds the dialog alone in a scene and checks that it reports itself as modal and holds two
 * sprites, by their order, places and the size of the first.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "engine/gfx/Sprite.h"
#include "foundation/LayoutFunctions.h"
#include "kit/BuySucDlg.h"
#include "support/PictureFixtures.h"

namespace kit_test {
namespace {

class BuySucDlgTest : public KitFixture {};

TEST_F(BuySucDlgTest, TheDialogShowsTheGiftOverItsFrameOnAModalBackground) {
    // Written before init loads its pictures; the 320 by 300 checked below ties the first sprite
    // to this file.
    testing_support::writePng(folder.path() + "img/dlgs/buydlg/", "goumai_lihe_2.png", 320, 300);
    auto* dialog = new BuySucDlg();
    ASSERT_TRUE(dialog->init());
    dialog->autorelease();
    scene->addChild(dialog, 200);
    EXPECT_TRUE(dialog->getIsDialog());

    std::vector<engine::Sprite*> pictures;
    // Children that are not sprites are skipped.
    for (engine::Node* child : dialog->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) pictures.push_back(sprite);
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_EQ(pictures[0]->getPosition(), vec2Creater(0, 14));
    EXPECT_EQ(pictures[0]->getContentSize(), engine::Size(320, 300));
    EXPECT_EQ(pictures[1]->getPosition(), vec2Creater(0, -8));
}

}  // namespace
}  // namespace kit_test
