#pragma once

#include <string>

#include "foundation/BasicScene.h"

namespace engine {
class CharMapLabel;
class Layer;
class Node;
class RefCounted;
}  // namespace engine

class CakeLayer;
class MySprite;

// The scene of one cake kind: the coin and jewel counters, a back button and a choice panel
// between making the cake freely (ending with a photo) or against a random order (ending with a
// score). The choice hides the panel and adds the kind's controller above it at z 20; the result
// dialog and the showcase dialog ask the scene for a fresh controller in place of the last one.
class CakeSelectScene : public BasicScene {
public:
    // The cake kind; it picks the controller, the reward, the play counter and the carousel card.
    // Int-based, so that any value may be stored (only 0 to 3 make a controller).
    enum Cake_Type : int { Cake_Paper = 0, Cake_Birth = 1, Cake_Marry = 2, Cake_Princess = 3 };

    // The z order of the controller, above the choice panel and below the counters.
    static constexpr int cakeLayerZOrder = 20;

    // A new, initialised scene of the kind (any value is accepted). Auto-released; never null.
    static CakeSelectScene* create(Cake_Type type);

    // Stops following the coin and jewel counts.
    ~CakeSelectScene() override;

    // The engine scene, the sheet and observers, the layout. Always true.
    bool init() override;
    // Back to a new home screen.
    void onkeyBack() override;

    // Loads the sheet and follows the coin and jewel counts.
    void initData();
    // Builds the counters, the back button and the choice panel.
    void initView();

    // Re-read the counts (the sender is ignored).
    void jewelNumChange(engine::RefCounted* sender);
    void coinNumChange(engine::RefCounted* sender);

    // A fresh controller of the kind in place of the present one, in its mode (free mode when
    // there was none). The two names are one operation: the result dialog's next order and the
    // showcase dialog's first cake.
    void newZorder();
    void newCustom();

    // The kind's controller in that mode, not added anywhere; null for a kind outside 0 to 3.
    CakeLayer* createCakeLayer(bool isTargetMode) const;
    // An endless right-to-left drift of the node across the window, at its tag's speed.
    void moveByEnd(engine::Node* node);

    Cake_Type getCakeType() const { return cakeType; }
    // The present controller; null until the first one is added.
    CakeLayer* getCakeLayer() const { return cakeLayer; }
    engine::Layer* getChoiceLayer() const { return choiceLayer; }
    engine::CharMapLabel* getCoinLabel() const { return coinLabel; }
    engine::CharMapLabel* getJewelLabel() const { return jewelLabel; }

    std::string typeName() const override { return "CakeSelectScene"; }

protected:
    explicit CakeSelectScene(Cake_Type type) : cakeType(type) {}

private:
    void addCounters();
    void addChoicePanel();
    // A choice tap: hides the panel and starts a cake in that mode.
    void choose(bool isTargetMode);
    // Puts a controller in that mode at z 20 and remembers it; nothing for an unknown kind.
    void addCakeLayer(bool isTargetMode);

    engine::Layer* choiceLayer = nullptr;  // children, not owned here
    engine::CharMapLabel* jewelLabel = nullptr;
    engine::CharMapLabel* coinLabel = nullptr;
    Cake_Type cakeType;
    CakeLayer* cakeLayer = nullptr;
};
