#pragma once

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "cakes/CakeClassifyLayer.h"
#include "cakes/CakeLayer.h"
#include "engine/gfx/Sprite.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/BatterFixture.h"
#include "kit/PropPopLayer.h"
#include "kit/SelProp.h"

namespace cakes_test {

// What the decorating stations' fixtures share: the batter station's and the oven's fixture, the
// places of the arrows and the oven's knobs, the bowl the batter station hands over, and the
// finger's walk from a tray to the cake.
class StationFixture : public kit_test::BatterFixture {
protected:
    static constexpr engine::Point preArrow{120, 310};
    static constexpr engine::Point photoButton{360, 140};
    static constexpr engine::Point leftKnob{233, 76};
    static constexpr engine::Point rightKnob{493, 76};
    // The buy dialog's button.
    static constexpr engine::Point buyButton{505, 396};

    // Gives the controller a bowl built as the batter station builds it, full of batter of the
    // colour, from its batter station; then lets the hand-over reach the listeners.
    void handBowlOver(CakeLayer* controller, engine::Node* dough, engine::Colour4F batterColour) {
        engine::Node* bowlNode = engine::Node::create();
        for (const char* name : {"dishSp", "shadowSp"}) {
            engine::Sprite* picture = createSp("#changjing_2.png");
            picture->setName(name);
            bowlNode->addChild(picture);
        }
        bowlNode->setPosition(135, 15);
        SelProp* bowlProp = SelProp::create("#changjing_3_1.png");
        bowlProp->setTag(CakeClassifyLayer::bowlPropTag);
        bowlProp->setPosition(vec2Creater(135, 26));
        bowlProp->setOrginPos(bowlProp->getPosition());
        bowlProp->setAimWorldPos(vec2Creater(-61, 211));
        bowlProp->setEffectRadius(200);
        bowlProp->setNeedRemoveSelf(false);
        bowlProp->setBindedNode(bowlNode->getChildByName("shadowSp"));
        ShaderSprite* batter = ShaderSprite::create("#zhibei_1_2_6.png", Shader_ColorOverlay);
        batter->setName("niunaiSp");
        batter->setBlendColor4F(batterColour);
        batter->setPosition(vec2Creater(0, 0, bowlProp));
        bowlProp->addChild(batter, -1);
        engine::Sprite* inside = createSp("#changjing_3_2.png");
        inside->setName("bowlInsideSp");
        bowlProp->addChild(inside, -2);
        dough->addChild(bowlNode);
        dough->addChild(bowlProp, 20);
        controller->toPaperCup(bowlNode, bowlProp);
        tick(0);
    }

    // A node's position in the world, by its parent; its own position without one.
    static engine::Point worldOf(const engine::Node* node) {
        return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    }
    // The world centre of a node's picture, where a finger touches it.
    static engine::Point centreOf(const engine::Node* node) {
        const engine::Size& size = node->getContentSize();
        return node->convertToWorldSpace({size.width / 2, size.height / 2});
    }

    // Touches the point, drags what it gives to the snap point, lets go and waits (by default
    // for `settleSeconds`).
    void dragToCake(engine::Point from, float seconds) {
        dragIntoBowl(from);
        liftFinger();
        advance(seconds);
    }
    void dragToCake(engine::Point from) { dragToCake(from, settleSeconds); }
    // Taps an arrow and lets the trays slide.
    void next() {
        tap(nextArrow);
        advance(0.6f);
    }
    void previous() {
        tap(preArrow);
        advance(0.6f);
    }
    // The oven: both knobs, then the baking, until the cake is back at the station.
    void bake() {
        advance(2.0f);
        turnKnob(leftKnob);
        advance(1.0f);
        turnKnob(rightKnob);
        advance(8.0f);
    }
    void turnKnob(engine::Point at) {
        touchDown(at);
        touchMove(at + engine::Point(10, 5));
        touchUp(at + engine::Point(10, 5));
    }

    // Closes an open pop-up tray with its close button and lets it slide away.
    void closeTray(PropPopLayer* tray) {
        tap(worldOf(tray->getCloseBtn()));
        advance(0.4f);
    }
    // The world position of an item of an open pop-up tray.
    static engine::Point popItemAt(PropPopLayer* tray, int index) {
        return worldOf(tray->getScView()->getChildByTag(index));
    }

    // The dialogs of that type open over the scene.
    template <typename Dialog>
    std::vector<Dialog*> dialogsOf() const {
        std::vector<Dialog*> found;
        for (engine::Node* child : scene->getChildren())
            if (auto* dialog = dynamic_cast<Dialog*>(child)) found.push_back(dialog);
        return found;
    }

    // The candy jars' loose-candy picture counts.
    static int looseCandies(int jar) { return jar == 2 ? 1 : jar == 3 ? 2 : 3; }

    // Frames named by the pattern's "%d" from first to last, all of the size, for a test sheet.
    static void addFrames(std::vector<std::pair<std::string, engine::Size>>& frames, const std::string& format,
                          int first, int last, engine::Size size) {
        for (int number = first; number <= last; ++number) {
            char name[64];
            std::snprintf(name, sizeof name, format.c_str(), number);
            frames.push_back({name, size});
        }
    }

    // How long a drop onto the cake is given to settle.
    float settleSeconds = 1.5f;
};

}  // namespace cakes_test
