/*
 * Runs BasicLayer and its BackgroundLayer in a live scene and checks how they pop in, take taps,
 * close and carry a picture, a colour and a touch effect. The fixture's backstop counts taps that
 * no layer in front swallowed, which is how tests tell a modal layer from an open one.
 * ClosingLayer adds a log of closes. A typical test sets up the layer, adds it to the scene, taps
 * and then steps the clock by hand, because scaling and removal happen in later frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/input/EventDispatcher.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/BasicLayer.h"
#include "foundation/MySprite.h"
#include "foundation/ScreenTestFixture.h"

namespace {

using engine::Point;

// A layer whose close callback notes each close and whether the layer was still in the scene.
class ClosingLayer : public BasicLayer {
public:
    // The callback captures a plain pointer to the layer that stores it. A reference-counted
    // capture would make the layer keep itself alive, and removing it could never free it.
    static ClosingLayer* create(bool isDialog) {
        auto* layer = new ClosingLayer();
        layer->init(isDialog);
        layer->autorelease();
        layer->closeCallBack = [layer](engine::Node* node) {
            EXPECT_EQ(node, layer);
            // Reading the parent at the moment of the call tells the close paths apart: the
            // shrinking close calls back once the layer has left the scene, the immediate ones
            // while it is still a child.
            layer->closes.push_back(layer->getParent() ? "closed in scene" : "closed after removal");
        };
        return layer;
    }

    std::vector<std::string> closes;
};

class BasicLayerTest : public screen_test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        addBackstop();
    }

    // A sprite child of the layer: content that pops and shrinks.
    engine::Sprite* addContent(engine::Node* layer) {
        engine::Sprite* content = engine::Sprite::create(writePicture("content.png", 20, 20));
        content->setPosition(50, 50);
        layer->addChild(content);
        return content;
    }

    // A 200 × 100 picture centred on the window as the layer's background picture.
    engine::Sprite* setPicture(BasicLayer* layer) {
        // Centred on (360, 640), the picture covers x 260 to 460 and y 590 to 690; the tap points
        // are chosen against that range.
        engine::Sprite* picture = engine::Sprite::create(writePicture("panel.png", 200, 100));
        picture->setPosition(360, 640);
        layer->getBackgroundLayer()->setBgSprite(picture);
        return picture;
    }

    // Lets a pop-in run to its end.
    void settle() { ticks(3, 0.1f); }
};

const Point kOffPicture{50, 1200};
const Point kOnPicture{360, 640};

TEST_F(BasicLayerTest, ADialogLayerIsAModalDialogThatPopsIn) {
    BasicLayer* dialog = BasicLayer::create(true);
    EXPECT_TRUE(dialog->getIsDialog());
    EXPECT_TRUE(dialog->getNeedShowPopEffect());
    BackgroundLayer* background = dialog->getBackgroundLayer();
    EXPECT_EQ(background->getParent(), dialog);
    EXPECT_EQ(background->getLocalZOrder(), -2);
    EXPECT_EQ(dialog->getBackgroundLayer(), background);
    EXPECT_FALSE(background->getCloseOnTouchOutside());
    EXPECT_TRUE(background->getCloseWithEffect());

    BasicLayer* screen = BasicLayer::create(false);
    EXPECT_FALSE(screen->getIsDialog());
    EXPECT_FALSE(screen->getNeedShowPopEffect());
    // The children are counted without calling getBackgroundLayer, because asking for the
    // background layer creates it.
    EXPECT_EQ(screen->getChildrenCount(), 0u) << "no background layer until asked for";
}

TEST_F(BasicLayerTest, TheContentAndThePicturePopInOnEveryEntryWhileTheDimmingStaysStill) {
    BasicLayer* dialog = BasicLayer::create(true);
    engine::Sprite* content = addContent(dialog);
    engine::Sprite* picture = setPicture(dialog);
    dialog->getBackgroundLayer()->setColor4B({0, 0, 0, 170});
    // Each pass ends by removing the dialog, which drops the scene's reference; this one keeps it
    // alive for the second entry.
    engine::Retained<BasicLayer> keep(dialog);

    for (int entry = 0; entry < 2; ++entry) {
        scene->addChild(dialog);
        for (engine::Node* popping : {static_cast<engine::Node*>(content), static_cast<engine::Node*>(picture)}) {
            EXPECT_FLOAT_EQ(popping->getScale(), 0.95f) << "entry " << entry;
        }
        // The pop has two legs: 0.95 to 1.05 in the first 0.15 s, then back to 1 in the next 0.1
        // s.
        tick(0.15f);
        EXPECT_FLOAT_EQ(content->getScale(), 1.05f);
        EXPECT_FLOAT_EQ(picture->getScale(), 1.05f);
        tick(0.1f);
        EXPECT_FLOAT_EQ(content->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(picture->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(dialog->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(dialog->getBackgroundLayer()->getScale(), 1.0f);
        EXPECT_FLOAT_EQ(dialog->getBackgroundLayer()->getColorLayer()->getScale(), 1.0f);
        dialog->removeFromParentAndCleanup(false);
    }
}

// Here the layer scales as a whole. It starts from 1 instead of 0.95 but keeps the same timing,
// 1.05 after 0.15 s and 1 after another 0.1 s.
TEST_F(BasicLayerTest, WithoutABackgroundLayerTheLayerItselfPops) {
    BasicLayer* layer = BasicLayer::create(false);
    layer->setNeedShowPopEffect(true);
    scene->addChild(layer);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f) << "it pops from its current scale";
    tick(0.15f);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.05f);
    tick(0.1f);
    EXPECT_FLOAT_EQ(layer->getScale(), 1.0f);
}

// With no picture there is no inside, so even a tap in the middle counts as outside. The shrink
// runs from 1 to 0.9 in 0.2 s, with 0.95 halfway, and only then come the removal and the callback.
TEST_F(BasicLayerTest, ATapAnywhereShrinksADialogWithoutPictureAndClosesItAfterwards) {
    ClosingLayer* dialog = ClosingLayer::create(true);
    engine::Sprite* content = addContent(dialog);
    dialog->addSwallowTouches(true, true);
    scene->addChild(dialog);
    settle();

    tap(kOnPicture);
    EXPECT_EQ(backstopTouches, 0);
    tick(0.1f);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_TRUE(dialog->closes.empty());
    EXPECT_NEAR(content->getScale(), 0.95f, 1e-4);
    // The next tick takes the dialog out of the scene; this reference keeps it and its content
    // readable afterwards.
    engine::Retained<ClosingLayer> keep(dialog);
    tick(0.1f);
    EXPECT_FLOAT_EQ(content->getScale(), 0.9f);
    EXPECT_EQ(dialog->getParent(), nullptr);
    EXPECT_EQ(dialog->closes, (std::vector<std::string>{"closed after removal"}));
}

TEST_F(BasicLayerTest, ATapOnThePictureIsSwallowedAndClosesNothing) {
    ClosingLayer* dialog = ClosingLayer::create(true);
    setPicture(dialog);
    dialog->addSwallowTouches(true, true);
    scene->addChild(dialog);
    settle();
    tap({261, 591});  // inside the picture, near its lower-left corner
    settle();
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_TRUE(dialog->closes.empty());
    EXPECT_EQ(backstopTouches, 0);
}

// The first flag of addSwallowTouches decides whether a tap outside closes the layer, the second
// whether it closes with the effect. With the first one false the tap is still swallowed, so being
// modal does not depend on closing.
TEST_F(BasicLayerTest, AModalLayerThatNeverClosesSwallowsTapsOutsideItsPicture) {
    ClosingLayer* dialog = ClosingLayer::create(false);
    setPicture(dialog);
    dialog->addSwallowTouches(false, true);
    scene->addChild(dialog);
    tap(kOffPicture);
    settle();
    EXPECT_EQ(backstopTouches, 0);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_TRUE(dialog->closes.empty());
}

// With no shrink to wait for, the callback comes on the press itself, while the layer still has
// its parent. The removal waits for the next frame, which tick(0) runs without moving time on.
TEST_F(BasicLayerTest, WithoutThePopFlagATapOutsideClosesAtOnceAndRemovesAtTheNextFrame) {
    ClosingLayer* layer = ClosingLayer::create(false);
    setPicture(layer);
    layer->addSwallowTouches(true, true);
    scene->addChild(layer);
    engine::Retained<ClosingLayer> keep(layer);

    touchDown(kOffPicture);
    EXPECT_EQ(layer->closes, (std::vector<std::string>{"closed in scene"}));
    tick(0);
    EXPECT_EQ(layer->getParent(), nullptr);
    EXPECT_EQ(layer->closes.size(), 1u);
}

// With closing on and the effect off, the layer is hidden but stays a child of the scene. The tap
// that hides it is still swallowed; the next one reaches the backstop and does not call the
// callback again.
TEST_F(BasicLayerTest, WithoutTheEffectATapOutsideHidesTheLayerWhichThenLetsTouchesThrough) {
    ClosingLayer* layer = ClosingLayer::create(false);
    setPicture(layer);
    layer->addSwallowTouches(true, false);
    scene->addChild(layer);

    tap(kOffPicture);
    EXPECT_FALSE(layer->isVisible());
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->closes, (std::vector<std::string>{"closed in scene"}));
    EXPECT_EQ(backstopTouches, 0);

    tap(kOffPicture);
    EXPECT_EQ(backstopTouches, 1);
    EXPECT_EQ(layer->closes.size(), 1u);
}

// The second call changes the flags from (false, true) to (true, false) and must not stack another
// listener, which could handle one tap twice.
TEST_F(BasicLayerTest, AddSwallowTouchesTwiceLeavesOneListenerWithTheSecondFlags) {
    BasicLayer* layer = BasicLayer::create(false);
    layer->addSwallowTouches(false, true);
    layer->addSwallowTouches(true, false);
    BackgroundLayer* background = layer->getBackgroundLayer();
    EXPECT_EQ(director()->getEventDispatcher()->listenersForTarget(background).size(), 1u);
    EXPECT_TRUE(background->getCloseOnTouchOutside());
    EXPECT_FALSE(background->getCloseWithEffect());
}

TEST_F(BasicLayerTest, RemoveSwallowTouchesEndsTheModalAndMakesNoBackgroundLayer) {
    BasicLayer* plain = BasicLayer::create(false);
    // There is nothing to remove here, so the call has to look for a background layer without
    // creating one on the way.
    plain->removeSwallowTouches();
    EXPECT_EQ(plain->getChildrenCount(), 0u);

    BasicLayer* dialog = BasicLayer::create(true);
    scene->addChild(dialog);
    dialog->removeSwallowTouches();
    tap(kOnPicture);
    EXPECT_EQ(backstopTouches, 1);
}

TEST_F(BasicLayerTest, TheLayersOwnListenerNeverKeepsATouchFromAnyone) {
    scene->addChild(BasicLayer::create(false));
    tap(kOnPicture);
    EXPECT_EQ(backstopTouches, 1);
}

// The dialog has no picture, so a tap at (100, 100) would count as outside and close it if the
// modal test came first. The button takes the tap instead, and the dialog is still there after
// settle.
TEST_F(BasicLayerTest, ButtonsOnTheContentGetTheirTapsBeforeTheModalTest) {
    ClosingLayer* dialog = ClosingLayer::create(true);
    dialog->addSwallowTouches(true, true);
    int pressed = 0;
    MySprite* button = MySprite::create(writePicture("ok.png", 80, 40), [&pressed](engine::Node*) { ++pressed; });
    button->setPosition(100, 100);
    dialog->addChild(button);
    scene->addChild(dialog);
    settle();
    tap({100, 100});
    settle();
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(dialog->getParent(), scene);
    EXPECT_TRUE(dialog->closes.empty());
}

// Passing false starts no shrink and no removal: the layer stays in the scene, and what happens to
// it next is left to the callback.
TEST_F(BasicLayerTest, TouchSpaceCloseSelfWithoutEffectOnlyCallsTheCallback) {
    ClosingLayer* layer = ClosingLayer::create(true);
    scene->addChild(layer);
    settle();
    layer->touchSpaceCloseSelf(false);
    settle();
    EXPECT_EQ(layer->closes, (std::vector<std::string>{"closed in scene"}));
    EXPECT_EQ(layer->getParent(), scene);
    EXPECT_EQ(layer->getNumberOfRunningActions(), 0u);
}

TEST_F(BasicLayerTest, SetColor4BKeepsOneColourLayerWithTheLastColour) {
    BackgroundLayer* background = BasicLayer::create(false)->getBackgroundLayer();
    background->setColor4B({0, 0, 0, 170});
    // This pointer is kept to show that the second call recolours the same layer. Adding a new one
    // each time would pile up the dimming.
    engine::ColourLayer* colour = background->getColorLayer();
    background->setColor4B({10, 20, 30, 40});
    EXPECT_EQ(background->getColorLayer(), colour);
    EXPECT_EQ(background->getChildrenCount(), 1u);
    EXPECT_EQ(colour->getLocalZOrder(), -101);
    EXPECT_EQ(colour->getFillColour(), engine::Colour4(10, 20, 30, 40));
}

TEST_F(BasicLayerTest, ASecondBackgroundSpriteChangesThePictureOfTheFirst) {
    BackgroundLayer* background = BasicLayer::create(false)->getBackgroundLayer();
    background->setBgSprite(static_cast<engine::Sprite*>(nullptr));
    EXPECT_FALSE(background->hasBgSprite());

    engine::Sprite* first = engine::Sprite::create(writePicture("first.png", 30, 30));
    background->setBgSprite(first);
    engine::Sprite* second = engine::Sprite::create(writePicture("second.png", 50, 40));
    background->setBgSprite(second);

    // The second sprite only lends its texture and size, 50 × 40 in place of 30 × 30. The first
    // stays the child, so pointers to it remain valid, and the second gets no parent.
    EXPECT_EQ(background->getBgSprite(), first);
    EXPECT_EQ(first->getParent(), background);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getTexture(), second->getTexture());
    EXPECT_EQ(first->getContentSize(), engine::Size(50, 40));
}

// The sprite handed out is not added to the background, so changes to it show nowhere. To learn
// whether there is a picture, ask hasBgSprite, not getBgSprite.
TEST_F(BasicLayerTest, WithoutAPictureGetBgSpriteGivesANewEmptySpriteEachTime) {
    BackgroundLayer* background = BasicLayer::create(false)->getBackgroundLayer();
    engine::Sprite* one = background->getBgSprite();
    engine::Sprite* two = background->getBgSprite();
    EXPECT_NE(one, two);
    EXPECT_EQ(one->getContentSize(), engine::Size(0, 0));
    EXPECT_EQ(one->getParent(), nullptr);
    EXPECT_FALSE(background->hasBgSprite());
}

TEST_F(BasicLayerTest, ABackgroundPictureByName) {
    BackgroundLayer* background = BasicLayer::create(false)->getBackgroundLayer();
    background->setBgSprite(writePicture("big.png", 300, 200));
    engine::Sprite* picture = background->getBgSprite();
    EXPECT_EQ(picture->getParent(), background);
    EXPECT_EQ(picture->getPosition(), Point(360, 640));
    EXPECT_EQ(picture->getContentSize(), engine::Size(300, 200));

    // Another picture is cut to the size of the one shown.
    background->setBgSprite(writePicture("larger.png", 400, 400));
    EXPECT_EQ(background->getBgSprite(), picture);
    EXPECT_EQ(picture->getContentSize(), engine::Size(300, 200));
    EXPECT_EQ(picture->getTexture()->getContentSize(), engine::Size(400, 400));

    // A frame of that name when there is no such file; nothing changes when there is neither.
    testing_support::writeSheet(folder.path(), "sheet", testing_support::framesInRow({{"tile.png", {16, 8}}}));
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    // A frame brings its own size, so 300 × 200 becomes 16 × 8, unlike the file case above, which
    // kept the old size.
    background->setBgSprite(std::string("tile.png"));
    EXPECT_EQ(picture->getContentSize(), engine::Size(16, 8));
    background->setBgSprite(std::string("nothing.png"));
    EXPECT_EQ(picture->getContentSize(), engine::Size(16, 8));

    background->setBgSpriteScale(2);
    EXPECT_FLOAT_EQ(picture->getScale(), 2.0f);
}

// The effect is named after the tap's coordinates with the fractions cut off: (100.2, 200.7) and
// (100.8, 200.1) both give 100_200, where rounding would give 100_201 and 101_200. It becomes a
// child of the scene, not of the layer.
TEST_F(BasicLayerTest, TwoTapsOnOneWholePointStartOneParticleEffect) {
    writePicture("particles/spark.png", 4, 4);
    folder.write("particles/dianji.plist",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
                 "<key>maxParticles</key><real>4</real><key>duration</key><real>1</real>\n"
                 "<key>particleLifespan</key><real>0.5</real><key>startParticleSize</key><real>4</real>\n"
                 "<key>textureFileName</key><string>spark.png</string>\n</dict></plist>\n");
    BasicLayer* layer = BasicLayer::create(false);
    scene->addChild(layer);
    tap({100.2f, 200.7f});
    EXPECT_EQ(scene->getChildByName("touchParticle_100_200"), nullptr) << "off until switched on";

    layer->setNeedAddParticle(true);
    tap({100.2f, 200.7f});
    tap({100.8f, 200.1f});
    std::size_t effects = 0;
    // Counted by hand, since getChildByName returns a single node and would hide a duplicate.
    for (engine::Node* child : scene->getChildren())
        if (child->getName() == "touchParticle_100_200") ++effects;
    EXPECT_EQ(effects, 1u);
    EXPECT_EQ(scene->getChildByName("touchParticle_100_200")->getLocalZOrder(), 100);
    EXPECT_EQ(backstopTouches, 3) << "the effect keeps no touch from anyone";

    layer->setVisible(false);
    tap({300, 300});
    EXPECT_EQ(scene->getChildByName("touchParticle_300_300"), nullptr);
}

}  // namespace
