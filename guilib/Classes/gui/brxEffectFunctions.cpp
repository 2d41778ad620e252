#include "guilib/Classes/gui/brxEffectFunctions.h"

#include "engine/action/CallFunction.h"
#include "engine/base/RefCounted.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ParticleSystem.h"

namespace {

constexpr int flashZOrder = 9999;
constexpr int particleZOrder = 10000;
constexpr const char* flashKey = "flash";

// The flash layer and the end action of the flash that runs. The layer is made at the first
// flash and kept while the director lives; when the director goes, so does this state, since
// the layer's per-frame step belongs to that director's scheduler.
struct FlashState {
    engine::Retained<engine::ColourLayer> layer;
    engine::Retained<engine::CallFunction> done;
};

FlashState*& flashStateSlot() {
    static FlashState* state = nullptr;
    return state;
}

FlashState& flashState() {
    FlashState*& state = flashStateSlot();
    if (!state) {
        state = new FlashState();
        state->layer = engine::ColourLayer::create(engine::Colour4(255, 255, 255, 255));
        engine::Director::atDestroy([] {
            FlashState*& slot = flashStateSlot();
            if (slot && slot->layer) {
                slot->layer->unschedule(flashKey);
                slot->layer->removeFromParentAndCleanup(true);
            }
            delete slot;
            slot = nullptr;
        });
    }
    return *state;
}

// One frame of the fade: the opacity drops by the step (the layer's tag), wrapping as a byte
// does; once it is below twice the step, the flash ends.
void stepFlash(engine::ColourLayer* layer) {
    const int step = layer->getTag();
    const int opacity = ((layer->getOpacity() - step) % 256 + 256) % 256;
    layer->setOpacity(static_cast<std::uint8_t>(opacity));
    if (opacity >= 2 * step) return;

    // The end action is taken out of the state before it runs, so that it may start a new flash.
    FlashState& state = flashState();
    engine::Retained<engine::CallFunction> done = state.done;
    state.done = nullptr;
    layer->unschedule(flashKey);
    layer->removeFromParentAndCleanup(true);
    if (done) done->execute();
}

}  // namespace

void brx_DoFlash(int step, engine::CallFunction* done) {
    FlashState& state = flashState();
    state.done = done;

    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;

    engine::ColourLayer* layer = state.layer.get();
    layer->unschedule(flashKey);
    layer->removeFromParentAndCleanup(true);
    layer->setTag(step < 1 ? 1 : step);
    layer->setOpacity(255);
    scene->addChild(layer, flashZOrder);
    layer->schedule([layer](float) { stepFlash(layer); }, flashKey);
}

engine::ParticleSystem* add_particle(const std::string& file, engine::Node* parent, const engine::Point& position,
                                     float scale) {
    if (!parent) return nullptr;
    engine::ParticleSystem* particles = engine::ParticleSystem::create(file);
    if (!particles) return nullptr;
    particles->setPosition(position);
    particles->setScale(scale);
    parent->addChild(particles, particleZOrder);
    return particles;
}
