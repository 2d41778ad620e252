/*
 * Checks the layer stack of BasicScene, the walk that passes background and foreground notices
 * down to BasicLayers, and the calls by which a layer reaches the stack of the scene above it. A
 * stacked layer is normally held twice, by its parent and by the stack, and many tests turn on
 * when those references go. JournalLayer writes its notices and its own destruction into one
 * shared journal, so a single comparison proves both what happened and in which order. A tick(0)
 * drops the references left over from creation before lifetimes are judged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Layer.h"
#include "foundation/BasicLayer.h"
#include "foundation/BasicScene.h"
#include "support/EngineFixture.h"

namespace {

// A layer that notes the background walk's calls and its own end in a shared journal.
class JournalLayer : public BasicLayer {
public:
    static JournalLayer* create(const std::string& label, std::vector<std::string>* journal) {
        auto* layer = new JournalLayer(label, journal);
        layer->init(false);
        layer->autorelease();
        return layer;
    }
    // Marks the moment the last reference goes. The journal is a borrowed pointer, so it must
    // still exist when the layer is destroyed.
    ~JournalLayer() override { note("gone"); }
    void applicationDidEnterBackground() override {
        note("background");
        // Runs after the note, so whatever the hook causes appears later in the journal than the
        // notice itself.
        if (onTold) onTold();
    }
    void applicationWillEnterForeground() override { note("foreground"); }

    std::function<void()> onTold;

private:
    JournalLayer(std::string label, std::vector<std::string>* journal) : label_(std::move(label)), journal_(journal) {}
    void note(const std::string& what) { journal_->push_back(label_ + "." + what); }

    std::string label_;
    std::vector<std::string>* journal_;
};

class BasicSceneTest : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = BasicScene::create();
        runScene(scene);
    }

    // Layers added to the scene and pushed on its stack, bottom first.
    std::vector<engine::Layer*> stackLayers(int count) {
        // These are plain pointers: a test that reads a layer after taking it off the scene and
        // the stack may need its own reference.
        std::vector<engine::Layer*> layers;
        for (int i = 0; i < count; ++i) {
            engine::Layer* layer = engine::Layer::create();
            scene->addChild(layer);
            scene->pushLayer(layer);
            layers.push_back(layer);
        }
        return layers;
    }

    BasicScene* scene = nullptr;
    std::vector<std::string> journal;
};

TEST_F(BasicSceneTest, TheBackAndMenuKeysDoNothing) {
    pressKey(engine::KeyCode::Back);
    pressKey(engine::KeyCode::Menu);
    tick(0);
    EXPECT_FALSE(director()->hasEnded());
    EXPECT_EQ(director()->getRunningScene(), scene);
}

TEST_F(BasicSceneTest, PopLayerNeedsTwoLayers) {
    std::vector<engine::Layer*> one = stackLayers(1);
    EXPECT_FALSE(scene->popLayer());
    EXPECT_EQ(scene->getMulLayersSize(), 1);
    EXPECT_EQ(one[0]->getParent(), scene);
}

TEST_F(BasicSceneTest, PopLayerRemovesTheTopAndShowsTheNextOne) {
    std::vector<engine::Layer*> layers = stackLayers(3);
    engine::Retained<engine::Layer> top(layers[2]);
    layers[1]->setVisible(false);
    // Taken after the test's own reference is added, so that one is in both counts and the
    // difference of 2 is just the parent and the stack.
    const unsigned before = top->referenceCount();

    EXPECT_TRUE(scene->popLayer());

    EXPECT_EQ(scene->getMulLayersSize(), 2);
    EXPECT_EQ(top->getParent(), nullptr);
    EXPECT_EQ(top->referenceCount(), before - 2) << "the parent's and the stack's references go";
    EXPECT_TRUE(layers[1]->isVisible());
}

TEST_F(BasicSceneTest, RemovingTheBottomLayerKeepsTheOrderAndShowsTheTop) {
    std::vector<engine::Layer*> layers = stackLayers(3);
    layers[2]->setVisible(false);
    scene->removeLayer(layers[0], false);

    EXPECT_EQ(scene->getMulLayersSize(), 2);
    EXPECT_EQ(layers[0]->getParent(), nullptr);
    EXPECT_TRUE(layers[2]->isVisible());
    // The order shows in what pops next: the top goes and the middle one is shown again.
    layers[1]->setVisible(false);
    EXPECT_TRUE(scene->popLayer());
    EXPECT_EQ(layers[1]->getParent(), scene);
    EXPECT_TRUE(layers[1]->isVisible());
    EXPECT_EQ(scene->getMulLayersSize(), 1);
}

// Four calls that change nothing: removing null, removing a stacked layer with true as the second
// argument, removing a child that was never pushed, and pushing null. The count stays at 2.
TEST_F(BasicSceneTest, RemoveLayerLeavesAloneWhatItShouldNotTouch) {
    std::vector<engine::Layer*> layers = stackLayers(2);
    engine::Layer* loose = engine::Layer::create();
    scene->addChild(loose);

    scene->removeLayer(nullptr, false);
    scene->removeLayer(layers[0], true);
    scene->removeLayer(loose, false);
    scene->pushLayer(nullptr);

    EXPECT_EQ(scene->getMulLayersSize(), 2);
    EXPECT_EQ(layers[0]->getParent(), scene);
    EXPECT_EQ(loose->getParent(), scene);
}

TEST_F(BasicSceneTest, PopAllLayersEmptiesTheStackFromTheTopAndShowsNone) {
    std::vector<engine::Layer*> layers = stackLayers(3);
    // Hidden beforehand, so a pop that showed the next layer, as popLayer does, would leave a
    // visible one behind.
    for (engine::Layer* layer : layers) layer->setVisible(false);
    std::vector<engine::Retained<engine::Layer>> held(layers.begin(), layers.end());

    scene->popAllLayers();

    EXPECT_EQ(scene->getMulLayersSize(), 0);
    for (const engine::Retained<engine::Layer>& layer : held) {
        EXPECT_EQ(layer->getParent(), nullptr);
        EXPECT_FALSE(layer->isVisible());
    }
}

TEST_F(BasicSceneTest, TheSceneReleasesItsStackedLayersWhenItGoes) {
    BasicScene* other = BasicScene::create();
    // This scene is never run, so without its own reference it would go at the tick below. The
    // matching release then destroys it, and the stack's layer with it.
    other->retain();
    other->pushLayer(JournalLayer::create("kept", &journal));
    tick(0);
    EXPECT_TRUE(journal.empty()) << "the stack alone keeps the layer";
    other->release();
    EXPECT_EQ(journal, (std::vector<std::string>{"kept.gone"}));
}

// The walk goes depth first and tells a parent before its children. It does not look inside a
// plain node, so the layer under it hears nothing although it is in the scene.
TEST_F(BasicSceneTest, TheWalkTellsBasicLayersOnlyThroughOtherBasicLayers) {
    JournalLayer* outer = JournalLayer::create("outer", &journal);
    outer->addChild(JournalLayer::create("inner", &journal));
    scene->addChild(outer);
    engine::Node* plain = engine::Node::create();
    plain->addChild(JournalLayer::create("hidden", &journal));
    scene->addChild(plain);
    scene->addChild(JournalLayer::create("second", &journal));

    scene->applicationDidEnterBackground();
    scene->applicationWillEnterForeground();

    EXPECT_EQ(journal, (std::vector<std::string>{"outer.background", "inner.background", "second.background",
                                                 "outer.foreground", "inner.foreground", "second.foreground"}));
}

// The first layer removes the second before its turn. The second is still told and is destroyed
// only afterwards, so the walk must hold its own references to the layers; going through the live
// child list would risk touching a freed one.
TEST_F(BasicSceneTest, ALayerThatRemovesASiblingWhenToldLeavesTheWalkSound) {
    JournalLayer* first = JournalLayer::create("first", &journal);
    JournalLayer* second = JournalLayer::create("second", &journal);
    scene->addChild(first);
    scene->addChild(second);
    first->onTold = [second] { second->removeFromParent(); };
    tick(0);  // the scene now holds the only reference on each

    scene->applicationDidEnterBackground();

    EXPECT_EQ(journal, (std::vector<std::string>{"first.background", "second.background", "second.gone"}));
}

// The search for the root scene passes through plain nodes, unlike the notice walk. Outside a
// BasicScene it gives null, and the stack calls then do nothing: popLayer returns false and the
// size is 0.
TEST_F(BasicSceneTest, BasicLayersReachTheStackOfTheirRootScene) {
    BasicLayer* layer = BasicLayer::create(false);
    EXPECT_EQ(layer->getRootBasicScene(), nullptr);
    EXPECT_FALSE(layer->popLayer());
    EXPECT_EQ(layer->getMulLayersSize(), 0);

    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    holder->addChild(layer);
    EXPECT_EQ(layer->getRootBasicScene(), scene);
    layer->pushLayer(layer);
    layer->pushLayer(engine::Layer::create());
    EXPECT_EQ(layer->getMulLayersSize(), 2);
    layer->popAllLayers();
    EXPECT_EQ(scene->getMulLayersSize(), 0);

    engine::Scene* plainScene = engine::Scene::create();
    BasicLayer* elsewhere = BasicLayer::create(false);
    plainScene->addChild(elsewhere);
    EXPECT_EQ(elsewhere->getRootBasicScene(), nullptr);
}

// Both references go while the layer's own method is still running, so something must keep it
// alive until then. It is gone once the call returns, and the pointer must not be used after that.
TEST_F(BasicSceneTest, ALayerTakingItselfOutOfTheStackSurvivesTheCall) {
    JournalLayer* layer = JournalLayer::create("self", &journal);
    scene->addChild(layer);
    scene->pushLayer(layer);
    tick(0);  // the parent and the stack now hold the only references

    layer->removeLayer();

    EXPECT_EQ(scene->getMulLayersSize(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"self.gone"}));
}

}  // namespace
