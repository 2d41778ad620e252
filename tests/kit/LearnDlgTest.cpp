/*
 * Checks the dialog that presents one cake kind and lets the player start baking it. Tests open it
 * by kind on the running scene, find its panel by picture size and compare the panel's children
 * with what the kind and language call for. Touch tests first run thirty frames so that the pop-in
 * is over before they tap. The start button leads on to the kind's cake select scene, and removing
 * the dialog has to release the panel's picture.
 */
#include <gtest/gtest.h>

#include <string>

#include "DialogFixture.h"
#include "cakes/CakeLayer.h"
#include "engine/base/Language.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/GameData.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "frontend/CakeSelectScene.h"
#include "kit/LearnDlg.h"

namespace dialog_test {
namespace {

using engine::Point;
using engine::Size;

// The start button lies 438 below the window's centre.
const Point kStartBtn{360, 640 - 438};
// panelOf() knows the panel by this size alone, so it must equal the size of the panel picture and
// differ from the dialog's other plain sprites.
const Size kPanelSize{560, 720};

class LearnDlgTest : public DialogFixture {
protected:
    void TearDown() override {
        // The picture test switches to Chinese, which would otherwise carry over into later tests.
        engine::resetCurrentLanguage();
        DialogFixture::TearDown();
    }

    LearnDlg* open(int kind) {
        LearnDlg* dialog = LearnDlg::create(kind);
        scene->addChild(dialog, LearnDlg::dialogZOrder);
        return dialog;
    }

    // The panel: the dialog's sprite of the panel picture's size.
    static engine::Sprite* panelOf(LearnDlg* dialog) {
        for (engine::Node* child : dialog->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child);
            // MySprite objects such as the buttons are sprites as well, so they are ruled out
            // before the size is compared.
            if (sprite && !dynamic_cast<MySprite*>(sprite) && sprite->getContentSize() == kPanelSize) return sprite;
        }
        return nullptr;
    }
};

// A cake kind and language, with what the title and the cake picture then show.
struct ShowcaseCase {
    int kind;
    engine::Language language;
    // Tells which title picture was loaded, because the test pictures all differ in width: 170 is
    // kind 2 in English and 171 its Chinese variant.
    Size titleSize;
    // The frame's number is the kind plus one, in either language.
    const char* cakeFrame;
};

TEST_F(LearnDlgTest, ShowsTheBoughtKindsTitleAndCakePicture) {
    const ShowcaseCase cases[] = {
        // The file "goumai_zhanshi_6.png".
        {1, engine::Language::English, {160, 40}, "xuanze_ui_2.png"},
        // The frame "goumai_zhanshi_7.png", and its Chinese variant.
        {2, engine::Language::English, {170, 40}, "xuanze_ui_3.png"},
        {2, engine::Language::Chinese, {171, 40}, "xuanze_ui_3.png"},
        // The file "goumai_zhanshi_8_1.png".
        {3, engine::Language::Chinese, {181, 40}, "xuanze_ui_4.png"},
    };
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const ShowcaseCase& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        // Has to come before open(), since the dialog picks its title picture when it is made.
        engine::setCurrentLanguage(c.language);
        LearnDlg* dialog = open(c.kind);
        EXPECT_EQ(dialog->getCakeKind(), c.kind);
        engine::Sprite* panel = panelOf(dialog);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPosition(), vec2Creater(0, -22));
        // The plate with the title comes first and the cake picture second; the lookups by index
        // below rely on that order.
        ASSERT_EQ(panel->getChildrenCount(), 2u);

        engine::Node* plate = panel->getChildren()[0];
        EXPECT_EQ(plate->getPosition(), vec2Creater(0, 217, panel));
        ASSERT_EQ(plate->getChildrenCount(), 1u);
        engine::Node* title = plate->getChildren()[0];
        EXPECT_EQ(title->getContentSize(), c.titleSize);
        EXPECT_EQ(title->getPosition(), vec2Creater(0, 0, plate));

        auto* cake = dynamic_cast<engine::Sprite*>(panel->getChildren()[1]);
        ASSERT_NE(cake, nullptr);
        EXPECT_TRUE(cake->isFrameDisplayed(frames->getSpriteFrameByName(c.cakeFrame)));
        EXPECT_EQ(cake->getPosition(), vec2Creater(0, -80, panel));
        dialog->removeFromParent();
        tick();
    }
}

TEST_F(LearnDlgTest, IsAModalDialogThatPopsInOverADimmedScreen) {
    int reached = 0;
    auto* behind = MySprite::create("#icon.png", [&reached](engine::Node*) { ++reached; });
    behind->setPosition(vec2Creater(0, 0));
    scene->addChild(behind, 1);
    LearnDlg* dialog = open(1);
    EXPECT_TRUE(dialog->getIsDialog());
    EXPECT_TRUE(dialog->getNeedShowPopEffect());
    ASSERT_NE(dialog->getBackgroundLayer()->getColorLayer(), nullptr);
    EXPECT_EQ(dialog->getBackgroundLayer()->getColorLayer()->getOpacity(), 170);
    tick();
    // The pop-in runs as an action on the panel, so it shows up there after the first frame.
    EXPECT_GT(panelOf(dialog)->getNumberOfRunningActions(), 0u);

    ticks(30);
    tap(vec2Creater(0, 0));
    // Beyond the panel, which reaches 280 to the side and 360 up from its middle. A tap on the
    // dimmed area must not close the dialog either.
    tap(vec2Creater(300, 600));
    EXPECT_EQ(reached, 0);
    EXPECT_EQ(dialog->getParent(), scene);
}

TEST_F(LearnDlgTest, TheStartButtonStartsAFreeCakeOfTheKindInItsCakeSelectScene) {
    // A different kind from the one opened, so the 3 read later can only come from the start
    // button.
    GameData::getInstance()->setLastPlayCake(0);
    LearnDlg* dialog = open(3);
    ASSERT_NE(dialog->getStartBtn(), nullptr);
    EXPECT_EQ(dialog->getStartBtn()->getContentSize(), kStartButtonSize);
    EXPECT_EQ(dialog->getStartBtn()->getPosition(), kStartBtn);
    ticks(30);
    tap(kStartBtn);
    EXPECT_EQ(GameData::getInstance()->getLastPlayCake(), 3);
    auto* cakeScene = dynamic_cast<CakeSelectScene*>(director()->getRunningScene());
    ASSERT_NE(cakeScene, nullptr);
    // Kind 3 belongs to the princess scene, and its layer is the fourth because kinds count from
    // 0.
    EXPECT_EQ(cakeScene->getCakeType(), CakeSelectScene::Cake_Princess);
    ASSERT_NE(cakeScene->getCakeLayer(), nullptr);
    EXPECT_EQ(cakeScene->getCakeLayer()->typeName(), "FourthCakeLayer");
    EXPECT_FALSE(cakeScene->getCakeLayer()->getIsTargetMode()) << "whatever mode was last used";
    EXPECT_TRUE(cakeScene->getChoiceLayer()->isVisible()) << "the panel stays under the new controller";
}

TEST_F(LearnDlgTest, TheDestroyedDialogFreesItsPanelPicture) {
    LearnDlg* dialog = open(2);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Read while the dialog is still there, because the key is looked up through the panel's own
    // texture.
    const std::string key = textures->getKeyForTexture(panelOf(dialog)->getTexture());
    // Without a real key the last check would pass without proving anything.
    ASSERT_FALSE(key.empty());
    dialog->removeFromParent();
    tick();
    EXPECT_EQ(textures->getTextureForKey(key), nullptr);
}

}  // namespace
}  // namespace dialog_test
