/*
 * Checks an icon that reacts when a touch begins, and the finished mark it can show with a sparkle
 * behind it. Icons made by the fixture add each touched node to a list and then run an optional
 * hook, so a test can look at the icon while the touch is still being handled. The mark and
 * sparkle are followed through their animations by ticking the clock in small steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "KitFixture.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "kit/SelSprite.h"

namespace kit_test {
namespace {

using engine::Point;

class SelSpriteTest : public KitFixture {
protected:
    // A listening icon of the frame on the scene, its touches journalled.
    SelSprite* addIcon(const std::string& image, const Point& at) {
        SelSprite* icon = SelSprite::create(image, [this](engine::Node* node) {
            touched.push_back(node);
            // The hook is unset in most tests, and calling an empty std::function would throw. The
            // touch is recorded first, so the hook already finds it in the list.
            if (onTouch) onTouch();
        });
        icon->setPosition(at);
        scene->addChild(icon);
        return icon;
    }

    std::vector<engine::Node*> touched;
    std::function<void()> onTouch;
};

TEST_F(SelSpriteTest, NamesShorterThanTwoCharactersGiveNoIcon) {
    EXPECT_EQ(SelSprite::create("", nullptr), nullptr);
    // A lone hash names no frame. Together with the next test this fixes the limit: one character
    // gives null, two give an icon.
    EXPECT_EQ(SelSprite::create("#", nullptr), nullptr);
}

TEST_F(SelSpriteTest, AHashAndOneCharacterUsesTheFrameOfThatName) {
    SelSprite* icon = SelSprite::create("#p", nullptr);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), engine::Size(10, 10));
}

TEST_F(SelSpriteTest, FiresWhenTheTouchBeginsWithoutGreyingOrSwallowing) {
    SelSprite* icon = addIcon("#icon.png", {300, 300});
    addBackstop(-10);

    // The colour is checked inside the handler, as a grey that was undone by the end of the touch
    // would escape the later check. The hook refers to a local variable, so it may run only during
    // this test.
    onTouch = [&] { EXPECT_EQ(icon->getColour(), engine::Colour3::white); };
    touchDown({300, 300});
    EXPECT_EQ(touched, std::vector<engine::Node*>{icon});
    EXPECT_EQ(icon->getColour(), engine::Colour3::white);
    EXPECT_EQ(backstopTouches, 1) << "the icon does not swallow the touch";
    touchUp({300, 300});
    EXPECT_EQ(touched.size(), 1u);
}

TEST_F(SelSpriteTest, AHiddenIconDoesNotFire) {
    SelSprite* icon = addIcon("#icon.png", {300, 300});
    icon->setVisible(false);
    tap({300, 300});
    EXPECT_TRUE(touched.empty());
}

TEST_F(SelSpriteTest, TheFinishedMarkStandsRightOfTheIconAtAFixedHeight) {
    engine::Layer* layer = engine::Layer::create();
    layer->setPosition(0, 20);
    scene->addChild(layer);
    SelSprite* icon = SelSprite::create("#icon.png", nullptr);
    icon->setPosition(200, 300);
    layer->addChild(icon);
    EXPECT_EQ(icon->getFinishSp(), nullptr);

    icon->showFinishSp();
    engine::Sprite* mark = icon->getFinishSp();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->getParent(), icon);
    EXPECT_EQ(mark->getLocalZOrder(), 2);
    EXPECT_NEAR(mark->getPositionX(), kIconSize.width / 2 + 55, 1e-4f);
    // The mark's position is local to the icon, so it is converted before the height is compared.
    // Neither the icon's 300 nor the layer's 20 shows in the result, which stays at 85.
    EXPECT_NEAR(icon->convertToWorldSpace(mark->getPosition()).y, 85, 1e-3f);
    EXPECT_EQ(mark->getScale(), 0.0f);
    EXPECT_EQ(effectStarts("audio/process_ok.wav"), 1u);

    // The scale goes from 0 to 1.2 in 0.2 s and on to 1.5 in another 0.5 s. The long run
    // afterwards shows that it stays there.
    tick(0);
    tick(0.2f);
    EXPECT_NEAR(mark->getScale(), 1.2f, 1e-4f);
    tick(0.5f);
    EXPECT_NEAR(mark->getScale(), 1.5f, 1e-4f);
    ticks(120);
    EXPECT_NEAR(mark->getScale(), 1.5f, 1e-4f);
}

TEST_F(SelSpriteTest, TheSparkleTurnsShrinksFadesAndGoes) {
    SelSprite* icon = addIcon("#icon.png", {200, 300});
    icon->showFinishSp();
    engine::Node* sparkle = nullptr;
    for (engine::Node* child : icon->getChildren())
        if (child != icon->getFinishSp()) sparkle = child;
    ASSERT_NE(sparkle, nullptr);
    // Held by the test, because the sparkle leaves its parent below and is still questioned
    // afterwards.
    engine::KeepAlive keep(sparkle);
    EXPECT_EQ(sparkle->getLocalZOrder(), 1);
    EXPECT_EQ(sparkle->getPosition(), icon->getFinishSp()->getPosition());
    EXPECT_EQ(sparkle->getScale(), 1.8f);

    tick(0);
    tick(0.5f);
    EXPECT_NEAR(sparkle->getRotation(), 180, 1e-2f);
    tick(0.5f);
    tick(0.1f);
    EXPECT_NEAR(sparkle->getScale(), 0, 1e-4f);
    // At 1.1 s the sparkle has shrunk to nothing but is still attached; by 1.25 s it has removed
    // itself and the mark is the one child left.
    EXPECT_EQ(sparkle->getParent(), icon);
    tick(0.1f);
    tick(0.05f);
    EXPECT_EQ(sparkle->getParent(), nullptr);
    EXPECT_EQ(icon->getChildrenCount(), 1u);
}

TEST_F(SelSpriteTest, ASecondFinishedMarkShowsNothingNewAndPlaysNoSound) {
    SelSprite* icon = addIcon("#icon.png", {200, 300});
    icon->showFinishSp();
    engine::Sprite* mark = icon->getFinishSp();
    const std::size_t children = icon->getChildrenCount();
    // The child count includes the sparkle, so a second sparkle would be noticed as well as a
    // second mark.
    icon->showFinishSp();
    EXPECT_EQ(icon->getFinishSp(), mark);
    EXPECT_EQ(icon->getChildrenCount(), children);
    EXPECT_EQ(effectStarts("audio/process_ok.wav"), 1u);
}

}  // namespace
}  // namespace kit_test
