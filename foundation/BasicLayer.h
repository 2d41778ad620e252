#pragma once

#include <functional>
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Touch;
class Event;
}  // namespace engine

class BackgroundLayer;
class BasicScene;

// The base of the game's screen and dialog layers: a dialog mode that pops in whenever the layer
// enters a running scene, a lazily made `BackgroundLayer` behind the content (dimming colour,
// background picture, modal touch swallowing, close on a tap outside), a shrink-out close and a
// close callback.
class BasicLayer : public engine::Layer {
public:
    // What the layer calls with itself when it closes.
    using CloseCallBack = std::function<void(engine::Node*)>;

    // A new, auto-released layer initialised with `init(isDialog)`.
    static BasicLayer* create(bool isDialog);

    BasicLayer() = default;
    ~BasicLayer() override;

    using engine::Layer::init;
    // Initialises the layer; a dialog pops in on entry and gets a modal background. Always true.
    virtual bool init(bool isDialog);

    // The engine's entry, then the pop-in when the pop flag is set.
    void onEnter() override;
    // The engine's removal, unchanged.
    void removeFromParentAndCleanup(bool cleanup) override;

    // Told by `BasicScene`'s walk; do nothing here.
    virtual void applicationDidEnterBackground();
    virtual void applicationWillEnterForeground();

    // Whether a tap starts the tap particle effect.
    virtual bool getNeedAddParticle();
    virtual void setNeedAddParticle(bool need);
    // Whether entering pops the content in and the close with effect shrinks it first.
    virtual bool getNeedShowPopEffect();
    virtual void setNeedShowPopEffect(bool need);
    // Whether the layer was initialised as a dialog.
    virtual bool getIsDialog();
    virtual void setIsDialog(bool dialog);

    // Pops the content in: the children (the background picture in place of the background
    // layer), or the layer itself when it has no background layer.
    void showPopEffectAction();
    // The background layer, made and added at local z-order -2 on the first call.
    BackgroundLayer* getBackgroundLayer();
    // Makes the background layer modal with the two close flags.
    void addSwallowTouches(bool closeOnTouchOutside, bool closeWithEffect);
    // Ends the background layer's touch swallowing; makes no background layer.
    void removeSwallowTouches();
    // Closes the layer: shrinking out first, removing it at the next frame, or only calling the
    // close callback, as the pop flag and `withEffect` say.
    void touchSpaceCloseSelf(bool withEffect);
    // Gives the background layer a dimming colour.
    void setBackgroudColor4B(const engine::Colour4& colour);
    // Calls the close callback with the layer, when one is set.
    void runCloseCallBack();

    // The top of the parent chain when it is a `BasicScene`, else null.
    BasicScene* getRootBasicScene();
    // Forwarders to the root `BasicScene`'s layer stack; without one they do nothing, give false or 0.
    void pushLayer(engine::Layer* layer);
    bool popLayer();
    void popAllLayers();
    // Takes this layer out of the root scene's stack.
    void removeLayer();
    int getMulLayersSize();

    std::string typeName() const override { return "BasicLayer"; }

protected:
    bool needAddParticle = false;
    bool needShowPopEffect = false;
    bool isDialog = false;
    BackgroundLayer* backgroundLayer = nullptr;  // a child once made
    CloseCallBack closeCallBack;

private:
    // The tap particle effect at a touch, when switched on.
    bool addTouchParticle(engine::Touch* touch, engine::Event* event);
    // The nodes that pop and shrink: each child, the background picture in place of the
    // background layer (skipped when there is none, as nothing visible would move).
    template <typename Visit>
    void forEachEffectNode(Visit visit);
    // Removes the layer from its parent, then calls the close callback.
    void endClose();
};
