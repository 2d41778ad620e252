#pragma once

#include <string>
#include <vector>

#include "foundation/CSceneEx.h"

namespace engine {
class Layer;
class Node;
}  // namespace engine

// The base of the loading, home and cake-select scenes: a stack of layers and a walk that tells
// every `BasicLayer` of the scene that the application went to the background or came back.
class BasicScene : public CSceneEx {
public:
    // A new, auto-released, initialised scene (subclasses have their own factories).
    static BasicScene* create();

    BasicScene() = default;
    // Releases the reference the stack holds on each of its layers.
    ~BasicScene() override;

    // Initialises the engine scene; always true.
    bool init() override;

    // Both keys do nothing here; the screens that need the back key override it again.
    void onkeyBack() override;
    void onKeyMenu() override;

    // A hook for moving on to another scene; does nothing.
    virtual void nextScene(const std::string& from, const std::string& to);
    // Tells every `BasicLayer` of the scene that the application went to the background.
    virtual void applicationDidEnterBackground();
    // Tells every `BasicLayer` of the scene that the application is coming back.
    virtual void applicationWillEnterForeground();

    // Calls `applicationDidEnterBackground` on each `BasicLayer` child of the node and walks on
    // into it; children of any other kind are skipped with everything under them.
    static void callAllBasicLayerEnterBackground(engine::Node* node);
    // The same walk with `applicationWillEnterForeground`.
    static void callAllBasicLayerWillEnterForeground(engine::Node* node);

    // Puts a layer on top of the stack and holds one reference on it; null does nothing. The
    // layer is not added to the scene: the caller adds it where it wants.
    void pushLayer(engine::Layer* layer);
    // Removes the top layer and shows the new top; false, and nothing changes, with fewer than 2.
    bool popLayer();
    // Takes a stacked layer out, removes it from its parent, releases it and shows the new top;
    // null, `nested` true or a layer that is not stacked does nothing.
    void removeLayer(engine::Layer* layer, bool nested);
    // Takes every layer out from the top down, removing and releasing each; shows none.
    void popAllLayers();
    // The number of stacked layers.
    int getMulLayersSize() const;

    std::string typeName() const override { return "BasicScene"; }

protected:
    // The last layer is the top; each entry holds one reference on its layer.
    std::vector<engine::Layer*> layerStack;

private:
    // Takes the entry at `index` out of the stack, removes its layer from its parent and
    // releases it.
    void dropLayerAt(std::size_t index);
    void showTopLayer();
};
