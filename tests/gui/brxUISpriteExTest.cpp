/*
 * Drives the touchable sprite with simulated touches and checks what a user would notice: clicks,
 * zoom, picture changes and sounds. A touch goes first to the sprite's listener, and what the
 * sprite does not swallow reaches a backstop listener behind it, whose counter shows whether the
 * sprite kept the touch. Clicks are collected as the target nodes handed to the end callback. The
 * listener is registered when the sprite enters the running scene, so settings such as the touch
 * mode are made before the sprite is added. Other tests cover the factories, the reference counts
 * of callbacks and the grey shader.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/action/CallFunction.h"
#include "engine/base/ReleasePool.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/text/Label.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxUISpriteEx.h"

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;

const Point kCentre{360, 640};
// The 100 × 50 sprite centred on kCentre spans x 310 to 410 and y 615 to 665.
const Point kOutside{360, 800};

class brxUISpriteExTest : public testing_support::FunctionsFixture {
protected:
    // The backstop is added to the scene, so it has to come after runScene. Being part of the
    // common setup, it adds one to the child count of the scene in each test.
    void SetUp() override {
        FunctionsFixture::SetUp();
        picture("button.png", 100, 50);
        picture("down.png", 60, 40);
        scene = runScene();
        addBackstop();
    }

    void TearDown() override {
        // The touch music belongs to the class and not to one sprite, so a value set in a test
        // would otherwise outlive that test.
        brxUISpriteEx::setTouchMusic("");
        FunctionsFixture::TearDown();
    }

    // A sprite of the 100 × 50 picture centred on kCentre, counting its clicks and the targets
    // they were given.
    brxUISpriteEx* addSprite(brxUISpriteEx* sprite = nullptr, engine::Node* parent = nullptr) {
        // Without an argument the plain one-picture sprite is used. A test passes its own sprite
        // to have flags in place before addChild registers the listener. In both cases the end
        // callback set below replaces whatever the sprite had.
        if (!sprite) sprite = brxUISpriteEx::create("button.png");
        sprite->setPosition(kCentre);
        sprite->setEndTouchCallback(recorder(&clickTargets));
        (parent ? parent : scene)->addChild(sprite);
        return sprite;
    }

    // The action keeps a bare pointer to the vector, so the vector must exist for as long as the
    // action can still run.
    static engine::CallFunctionN* recorder(std::vector<engine::Node*>* targets) {
        return engine::CallFunctionN::create([targets](engine::Node* target) { targets->push_back(target); });
    }

    // A window-sized listener behind everything that claims every touch reaching it.
    void addBackstop() {
        engine::Node* backstop = engine::Node::create();
        // The low z-order puts the backstop behind the sprites, and scene graph priority serves
        // nodes in front first. The backstop therefore sees just those touches that no sprite has
        // swallowed.
        scene->addChild(backstop, -1000);
        engine::TouchOneByOneListener* listener = engine::TouchOneByOneListener::create();
        // Returning true claims the touch, but the listener is not told to swallow it, so other
        // listeners can still receive the same touch.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++backstopTouches;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, backstop);
    }

    // Counts the listeners tied to the node itself, which makes registration and removal visible
    // without sending a touch.
    std::size_t listenerCount(engine::Node* node) const {
        return director()->getEventDispatcher()->listenersForTarget(node).size();
    }

    // Lists the files in the order in which they were started, so a test can check both which
    // sound played and that no second one did.
    std::vector<std::string> startedEffects() const {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : audio->callsOf("startEffect")) files.push_back(call.file);
        return files;
    }

    engine::Scene* scene = nullptr;
    std::vector<engine::Node*> clickTargets;
    int backstopTouches = 0;
};

// Zoom on touch is on for sprites made from one picture, from a picture with a child or from a
// content node, and off for the empty, two-picture and sprite frame factories. A missing picture
// still gives a usable sprite, of size 0 × 0 and with zoom on. No factory here sets an end
// callback.
TEST_F(brxUISpriteExTest, FactoriesTakeTheirPictureSizeAndZoomFlag) {
    loadSheet("sheet", {{"star.png", Size(12, 10)}});
    engine::Node* child = engine::Node::create();
    child->setContentSize({20, 20});
    engine::Node* content = engine::Node::create();
    content->setContentSize({70, 30});
    struct Case {
        const char* what;
        std::function<brxUISpriteEx*()> make;
        Size size;
        bool zoom;
    };
    // The cases hold functions and not sprites, so each sprite is made inside the loop, right
    // before its own checks.
    const Case cases[] = {
        {"create()", [] { return brxUISpriteEx::create(); }, Size(0, 0), false},
        {"create(frame)", [] { return brxUISpriteEx::create("button.png"); }, Size(100, 50), true},
        {"create(missing)", [] { return brxUISpriteEx::create("missing.png"); }, Size(0, 0), true},
        {"create(frame, child)", [child] { return brxUISpriteEx::create("button.png", child); }, Size(100, 50), true},
        {"create(normal, down)", [] { return brxUISpriteEx::create("button.png", "down.png"); }, Size(100, 50), false},
        {"createWitNode", [content] { return brxUISpriteEx::createWitNode(content); }, Size(70, 30), true},
        {"createWithSpriteFrameName", [] { return brxUISpriteEx::createWithSpriteFrameName("star.png"); }, Size(12, 10),
         false},
        {"createWithSpriteFrame",
         [] {
             return brxUISpriteEx::createWithSpriteFrame(
                 engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("star.png"));
         },
         Size(12, 10), false},
    };
    for (const Case& c : cases) {
        brxUISpriteEx* sprite = c.make();
        ASSERT_NE(sprite, nullptr) << c.what;
        EXPECT_EQ(sprite->getContentSize(), c.size) << c.what;
        EXPECT_EQ(sprite->zoomOnTouch, c.zoom) << c.what;
        EXPECT_EQ(sprite->getEndTouchCallback(), nullptr) << c.what;
    }
    // The added node is centred in the sprite: (50, 25) is half of the 100 × 50 picture. For
    // createWitNode the sprite takes the node's size of 70 × 30, and the node sits at (35, 15).
    EXPECT_EQ(child->getPosition(), Point(50, 25));
    EXPECT_NE(child->getParent(), nullptr);
    EXPECT_EQ(content->getPosition(), Point(35, 15));
}

TEST_F(brxUISpriteExTest, StringSpriteTakesItsLabelsSizeAndKeepsItWhenTheTextChanges) {
    brxUISpriteEx* sprite = brxUISpriteEx::createWithString("Play");
    engine::Label* label = sprite->getStringLabel();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(sprite->zoomOnTouch);
    EXPECT_EQ(label->getParent(), sprite);
    EXPECT_EQ(label->getString(), "Play");
    const Size size = sprite->getContentSize();
    EXPECT_GT(size.width, 0);
    EXPECT_EQ(size, label->getContentSize());
    EXPECT_EQ(label->getPosition(), Point(size.width / 2, size.height / 2));

    // Changing the text leaves the sprite's size alone, and with it the touch area, even when the
    // new text is longer. Calling _initWithString again reuses the same label but fits the sprite
    // to it anew.
    sprite->setString("Play again, longer");
    EXPECT_EQ(label->getString(), "Play again, longer");
    EXPECT_EQ(sprite->getContentSize(), size);
    sprite->_initWithString("Go");
    EXPECT_EQ(sprite->getStringLabel(), label);
    EXPECT_EQ(sprite->getContentSize(), label->getContentSize());
}

TEST_F(brxUISpriteExTest, ClickZoomsWhilePressedAndRunsTheCallbacksWithTheSpriteAsTarget) {
    brxUISpriteEx* sprite = addSprite();
    std::vector<engine::Node*> beginTargets;
    sprite->setBeginTouchCallback(recorder(&beginTargets));

    // The begin callback runs within the press itself, before time moves on. The end callback
    // likewise runs within the release and does not wait for the zoom to return.
    touchDown(kCentre);
    EXPECT_EQ(beginTargets, std::vector<engine::Node*>{sprite});
    // The zoom takes 0.1 seconds each way, so one tick of that length lands on the final scale.
    tick(0.1f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.2f);
    EXPECT_TRUE(clickTargets.empty());

    touchUp(kCentre);
    EXPECT_EQ(clickTargets, std::vector<engine::Node*>{sprite});
    tick(0.1f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    // By default the sprite swallows the touch it claims, so nothing reaches the backstop.
    EXPECT_EQ(backstopTouches, 0);
}

TEST_F(brxUISpriteExTest, CallbacksReceiveTheSenderWhenItIsAnotherNode) {
    brxUISpriteEx* sprite = addSprite();
    engine::Node* other = engine::Node::create();
    scene->addChild(other);
    // When sender is set, the callbacks get that node in place of the sprite.
    sprite->sender = other;
    tap(kCentre);
    EXPECT_EQ(clickTargets, std::vector<engine::Node*>{other});
}

TEST_F(brxUISpriteExTest, PressOutsideIsNotClaimedAndDoesNothing) {
    // A down picture together with zoom gives a press two visible effects, so either one would
    // reveal a press that was wrongly accepted.
    brxUISpriteEx* sprite = brxUISpriteEx::create("button.png", "down.png");
    sprite->zoomOnTouch = true;
    addSprite(sprite);
    touchDown(kOutside);
    tick(0.1f);
    EXPECT_EQ(backstopTouches, 1);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    // Releasing over the sprite is not enough for a click: the touch must also have begun on it.
    touchUp(kCentre);
    EXPECT_TRUE(clickTargets.empty());
}

TEST_F(brxUISpriteExTest, OnlyASingleFastMoveStepSpoilsTheClick) {
    struct Case {
        const char* what;
        std::vector<Point> moves;
        bool click;
    };
    std::vector<Point> slowDrag;
    // The points alternate between 5 units to the right and the centre, so the path adds up to 150
    // units while no step is longer than 5. A limit on the total distance would refuse this click.
    for (int i = 0; i < 30; ++i) slowDrag.push_back(kCentre + Point(i % 2 == 0 ? 5.0f : 0.0f, 0));
    // The limit lies between 30 and 31 units for a single step. Even after the step of 31 the
    // finger is at x = 391, still inside the right edge at 410, so it is the step and not the
    // position that spoils the click.
    const Case cases[] = {
        {"one step of 31", {kCentre + Point(31, 0)}, false},
        {"one step of 30", {kCentre + Point(30, 0)}, true},
        {"thirty steps of 5", slowDrag, true},
    };
    brxUISpriteEx* sprite = addSprite();
    (void)sprite;
    for (const Case& c : cases) {
        clickTargets.clear();
        touchDown(kCentre);
        for (const Point& to : c.moves) touchMove(to);
        touchUp(c.moves.back());
        EXPECT_EQ(clickTargets.size(), c.click ? 1u : 0u) << c.what;
    }
}

TEST_F(brxUISpriteExTest, LeavingAndComingBackGivesNoClick) {
    addSprite();
    touchDown(kCentre);
    // The steps of 10 stay far below the limit for a fast move. What spoils the click is crossing
    // the upper edge at y = 665: the touch is outside from 670 on, and coming back does not
    // restore it.
    for (float y = 640; y <= 700; y += 10) touchMove({360, y});
    for (float y = 700; y >= 640; y -= 10) touchMove({360, y});
    touchUp(kCentre);
    EXPECT_TRUE(clickTargets.empty());
}

TEST_F(brxUISpriteExTest, DisabledOrHiddenSpriteClaimsNoTouch) {
    struct Case {
        const char* what;
        std::function<void(brxUISpriteEx*, engine::Node*)> spoil;
    };
    const Case cases[] = {
        {"touch disabled", [](brxUISpriteEx* sprite, engine::Node*) { sprite->touchEnabled = false; }},
        {"sprite hidden", [](brxUISpriteEx* sprite, engine::Node*) { sprite->setVisible(false); }},
        {"ancestor hidden", [](brxUISpriteEx*, engine::Node* holder) { holder->setVisible(false); }},
    };
    for (const Case& c : cases) {
        // A fresh holder and sprite for each case keep one case's hidden or disabled state from
        // reaching the next. Removing the holder at the end takes the sprite's listener away as
        // well.
        engine::Node* holder = engine::Node::create();
        scene->addChild(holder);
        brxUISpriteEx* sprite = addSprite(nullptr, holder);
        c.spoil(sprite, holder);
        // One touch on the backstop means that the sprite let the press through and did not merely
        // skip the click.
        backstopTouches = 0;
        tap(kCentre);
        EXPECT_EQ(backstopTouches, 1) << c.what;
        EXPECT_TRUE(clickTargets.empty()) << c.what;
        scene->removeChild(holder);
    }
}

TEST_F(brxUISpriteExTest, SpriteHiddenOrDisabledDuringAPressKeepsItsZoomAndDownPicture) {
    const std::vector<std::function<void(brxUISpriteEx*)>> spoilers = {
        [](brxUISpriteEx* sprite) { sprite->setVisible(false); },
        [](brxUISpriteEx* sprite) { sprite->touchEnabled = false; },
    };
    for (const auto& spoil : spoilers) {
        brxUISpriteEx* sprite = brxUISpriteEx::create("button.png", "down.png");
        sprite->zoomOnTouch = true;
        addSprite(sprite);
        touchDown(kCentre);
        tick(0.1f);
        // The two pictures differ in size, so the content size tells which of them is showing.
        EXPECT_EQ(sprite->getContentSize(), Size(60, 40));
        spoil(sprite);
        touchUp(kCentre);
        tick(0.1f);
        EXPECT_FLOAT_EQ(sprite->getScale(), 1.2f);
        EXPECT_EQ(sprite->getContentSize(), Size(60, 40));
        EXPECT_TRUE(clickTargets.empty());
        // Without this the first sprite would still lie at kCentre when the second round presses
        // there.
        scene->removeChild(sprite);
    }
}

TEST_F(brxUISpriteExTest, DownPictureShowsWhilePressedAndTheNormalOneComesBack) {
    brxUISpriteEx* sprite = addSprite(brxUISpriteEx::create("button.png", "down.png"));
    touchDown(kCentre);
    EXPECT_EQ(sprite->getContentSize(), Size(60, 40));
    tick(0.1f);
    // A sprite made of two pictures does not zoom.
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
    touchUp(kCentre);
    EXPECT_EQ(sprite->getContentSize(), Size(100, 50));
    EXPECT_EQ(clickTargets.size(), 1u);

    // A new down picture appears from the next press on, while a new normal picture shows at once
    // because the sprite is not pressed at that moment.
    picture("other.png", 30, 30);
    sprite->setDownSpriteFrame("other.png");
    touchDown(kCentre);
    EXPECT_EQ(sprite->getContentSize(), Size(30, 30));
    touchUp(kCentre);
    sprite->setNormalSpriteFrame("down.png");
    EXPECT_EQ(sprite->getContentSize(), Size(60, 40));
}

TEST_F(brxUISpriteExTest, PressZoomGrowsFromAndReturnsToTheRestingScale) {
    brxUISpriteEx* sprite = addSprite();
    // The press adds 0.2 to the resting scale and does not multiply it: 0.7 grows to 0.9, with 0.8
    // halfway after 0.05 seconds. A factor of 1.2 would end at 0.84.
    sprite->setScale(0.7f);
    touchDown(kCentre);
    tick(0.05f);
    EXPECT_NEAR(sprite->getScale(), 0.8f, 1e-4);
    tick(0.05f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.9f);
    touchUp(kCentre);
    tick(0.1f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.7f);
}

TEST_F(brxUISpriteExTest, TouchInsetsWidenTheHitRectangle) {
    brxUISpriteEx* sprite = addSprite();
    // The four values are read as left, bottom, right and top margins, not as a position and size.
    // The 100 × 50 sprite gets a rectangle from (-10, -20) that is 100 + 10 + 30 = 140 wide and 50
    // + 20 + 40 = 110 high.
    sprite->touchInsets = Rect(10, 20, 30, 40);
    EXPECT_EQ(sprite->hitRect(), Rect(-10, -20, 140, 110));
    // The sprite's lower-left corner is at (310, 615) in the scene.
    struct Case {
        Point at;
        bool click;
    };
    // In the scene the widened rectangle runs from (310 - 10, 615 - 20) = (300, 595) to (440,
    // 705). Points exactly on its corners count as hits, and one unit further out they do not.
    const Case cases[] = {
        {{300, 595}, true},   // the lower-left corner of the widened rectangle
        {{440, 705}, true},   // the upper-right corner
        {{299, 640}, false},  // just left of it
        {{360, 706}, false},  // just above it
    };
    for (const Case& c : cases) {
        clickTargets.clear();
        tap(c.at);
        EXPECT_EQ(clickTargets.size(), c.click ? 1u : 0u) << c.at;
    }
}

TEST_F(brxUISpriteExTest, ClickIsSilentUnlessASoundIsSet) {
    // The sounds are set below by name without an extension, while the started effect carries the
    // .wav name, so the files have to exist for the names to be resolved.
    folder.write("own.wav", "sound bytes");
    folder.write("shared.wav", "sound bytes");
    struct Case {
        const char* what;
        const char* touchSound;
        const char* touchMusic;
        bool playSound;
        std::vector<std::string> played;
    };
    // The sprite's own sound comes before the class-wide one, and playSound = false silences both.
    const Case cases[] = {
        {"nothing set", "", "", true, {}},
        {"class-wide sound", "", "shared", true, {"shared.wav"}},
        {"own sound wins", "own", "shared", true, {"own.wav"}},
        {"sound switched off", "own", "shared", false, {}},
    };
    brxUISpriteEx* sprite = addSprite();
    for (const Case& c : cases) {
        sprite->touchSound = c.touchSound;
        sprite->playSound = c.playSound;
        brxUISpriteEx::setTouchMusic(c.touchMusic);
        // The call list grows over the whole test, so it is cleared to leave just the sounds of
        // this tap.
        audio->clearCalls();
        tap(kCentre);
        EXPECT_EQ(startedEffects(), c.played) << c.what;
    }
    // A press that is no click plays nothing.
    brxUISpriteEx::setTouchMusic("shared");
    sprite->touchSound.clear();
    sprite->playSound = true;
    audio->clearCalls();
    touchDown(kCentre);
    touchUp(kOutside);
    EXPECT_TRUE(startedEffects().empty());
}

TEST_F(brxUISpriteExTest, CallbackSettersRetainTheNewActionAndReleaseTheOld) {
    using Getter = engine::CallFunction* (brxUISpriteEx::*)();
    using Setter = void (brxUISpriteEx::*)(engine::CallFunction*);
    // Both callbacks follow the same ownership rules, so the checks run through member pointers,
    // once for the begin pair and once for the end pair.
    const std::vector<std::pair<Getter, Setter>> accessors = {
        {&brxUISpriteEx::getBeginTouchCallback, &brxUISpriteEx::setBeginTouchCallback},
        {&brxUISpriteEx::getEndTouchCallback, &brxUISpriteEx::setEndTouchCallback},
    };
    for (const auto& [get, set] : accessors) {
        engine::CallFunction* first = engine::CallFunction::create([] {});
        engine::CallFunction* second = engine::CallFunction::create([] {});
        // The test's own references let it read the counts of both actions after the pool and the
        // sprite have let go.
        first->retain();
        second->retain();
        brxUISpriteEx* sprite = brxUISpriteEx::create("button.png");
        // This reference carries the sprite through the drain below, so that the later release is
        // what destroys it.
        sprite->retain();
        (sprite->*set)(first);
        EXPECT_EQ((sprite->*get)(), first);
        EXPECT_EQ(first->referenceCount(), 3u);  // creator, pool, sprite
        (sprite->*set)(first);
        // Setting the action that is already held must leave the count at 3. An extra reference
        // here would keep the action alive after the sprite is gone.
        EXPECT_EQ(first->referenceCount(), 3u);
        (sprite->*set)(second);
        EXPECT_EQ(first->referenceCount(), 2u);
        EXPECT_EQ(second->referenceCount(), 3u);
        // Draining drops the pool's references, which takes the second action from 3 to 2. The
        // sprite's end then takes it to 1, the reference held by the test.
        engine::ReleasePool::instance().drain();
        sprite->release();  // the sprite goes and lets go of its action
        EXPECT_EQ(second->referenceCount(), 1u);
        first->release();
        second->release();
    }
}

TEST_F(brxUISpriteExTest, ListenerFollowsTheTouchModeAndLeavesWithTheSprite) {
    struct Case {
        int mode;
        std::size_t listeners;
    };
    // Modes 0 and 1 each register one listener, and a value that is no known mode registers none.
    // The mode is set before addChild because that is when the listener is made.
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{7, 0}}) {
        brxUISpriteEx* sprite = brxUISpriteEx::create("button.png");
        sprite->touchMode = c.mode;
        scene->addChild(sprite);
        EXPECT_EQ(listenerCount(sprite), c.listeners) << c.mode;
        scene->removeChild(sprite);
        EXPECT_EQ(listenerCount(sprite), 0u) << c.mode;
    }
}

TEST_F(brxUISpriteExTest, SwallowFlagReachesTheListener) {
    brxUISpriteEx* sprite = brxUISpriteEx::create("button.png");
    // The flag is read when the listener is made, so it is set before the sprite joins the scene.
    // One tap then gives both a click and a backstop touch.
    sprite->swallowTouches = false;
    addSprite(sprite);
    tap(kCentre);
    EXPECT_EQ(clickTargets.size(), 1u);
    EXPECT_EQ(backstopTouches, 1);
}

TEST_F(brxUISpriteExTest, AllAtOnceSpriteClicksAndZoomsBackAfterAPressThatBeganOutside) {
    brxUISpriteEx* sprite = brxUISpriteEx::create("button.png");
    sprite->touchMode = brxUISpriteEx::AllAtOnce;
    sprite->setScale(0.5f);
    addSprite(sprite);
    // The backstop claims but does not swallow, so every touch also reaches the sprite.
    tap(kCentre);
    EXPECT_EQ(clickTargets.size(), 1u);

    // Calling the base class method changes the scale without changing the resting scale recorded
    // by the sprite's own setScale. It stands for a sprite caught in mid-zoom: the release must
    // bring it back from 0.8 to 0.5, even though the press was outside and gives no click.
    sprite->Sprite::setScale(0.8f);
    touchDown(kOutside);
    touchUp(kOutside);
    tick(0.1f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 0.5f);
    EXPECT_EQ(clickTargets.size(), 1u);

    // With the parent hidden the all-at-once handlers do nothing.
    scene->setVisible(false);
    tap(kCentre);
    EXPECT_EQ(clickTargets.size(), 1u);
}

TEST_F(brxUISpriteExTest, SetTouchEnableSwitchesOnlyTheRecordedListener) {
    brxUISpriteEx* sprite = addSprite();
    EXPECT_EQ(listenerCount(sprite), 1u);
    // This adds a second listener next to the one made on entry. The count then stays at 2 for a
    // value that is already set, falls to 1 when switched off and returns to 2 when switched on.
    sprite->regTouchEvent();
    EXPECT_EQ(listenerCount(sprite), 2u);
    sprite->setTouchEnable(true);  // the value kept already
    EXPECT_EQ(listenerCount(sprite), 2u);
    sprite->setTouchEnable(false);
    EXPECT_EQ(listenerCount(sprite), 1u);
    // The listener of the entry still answers.
    tap(kCentre);
    EXPECT_EQ(clickTargets.size(), 1u);
    sprite->setTouchEnable(true);
    EXPECT_EQ(listenerCount(sprite), 2u);
}

TEST_F(brxUISpriteExTest, GreyProgramReadsTheTextureOnlyAndClearingTheFlagKeepsIt) {
    brxUISpriteEx* sprite = brxUISpriteEx::create("button.png");
    EXPECT_EQ(sprite->getProgramState(), nullptr);
    // Switching grey off on a sprite that was never grey must not create a program state.
    sprite->setEnableGray(false, true);
    EXPECT_EQ(sprite->getProgramState(), nullptr);

    sprite->setEnableGray(true, false);
    EXPECT_TRUE(sprite->isGray());
    auto* state = dynamic_cast<engine::ProgramState*>(sprite->getProgramState());
    ASSERT_NE(state, nullptr);
    engine::GlProgram* program = state->getProgram();
    EXPECT_EQ(program->getVertexSource(), engine::builtin_shaders::positionTextureColourVertex);
    const std::string& fragment = program->getFragmentSource();
    // The weights add up to 1, so white stays white, and pure red becomes a grey of 0.299. The
    // second expression keeps the texture's own alpha, so transparent parts stay transparent.
    EXPECT_NE(fragment.find("dot(texel.rgb, vec3(0.299, 0.587, 0.114))"), std::string::npos);
    EXPECT_NE(fragment.find("vec4(grey, grey, grey, texel.a)"), std::string::npos);

    // Clearing the flag changes what isGray reports but leaves the same program state on the
    // sprite, so the two must not be taken as equivalent.
    sprite->setEnableGray(false, false);
    EXPECT_FALSE(sprite->isGray());
    EXPECT_EQ(sprite->getProgramState(), state);
}

// A null node and a node without a parent both count as having no visible parent, so callers need
// no null check of their own before asking.
TEST_F(brxUISpriteExTest, ParentVisibleNeedsAVisibleParent) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    EXPECT_FALSE(brxUISpriteEx::parentVisible(nullptr));
    EXPECT_FALSE(brxUISpriteEx::parentVisible(child));
    parent->addChild(child);
    EXPECT_TRUE(brxUISpriteEx::parentVisible(child));
    parent->setVisible(false);
    EXPECT_FALSE(brxUISpriteEx::parentVisible(child));
}

TEST_F(brxUISpriteExTest, ClickCallbackMayRemoveTheSprite) {
    brxUISpriteEx* sprite = addSprite();
    // The callback takes the sprite out of the scene while its own release is still being handled,
    // so the touch code must cope with losing its node and listener at that point.
    sprite->setEndTouchCallback(
        engine::CallFunctionN::create([](engine::Node* target) { target->removeFromParent(); }));
    tap(kCentre);
    // Draining carries out the pending releases inside the test, after the touch has been handled
    // in full.
    engine::ReleasePool::instance().drain();
    EXPECT_TRUE(scene->getChildren().size() == 1u);  // only the backstop is left
}

}  // namespace
