#pragma once

#include <string>
#include <vector>

#include "cakes/CakeLayer.h"
#include "engine/base/RefCounted.h"

class DoughLayer;
class OvenLayer;

namespace kit_test {

// A cake controller for the batter station's and the oven's tests: it records each hand-over in
// a journal and plays the controller's part in it. It takes the bowl node and the bowl prop over
// and removes the batter station during `toPaperCup`; it takes the cup back, shows its dish and
// shadow again and removes the oven during `toPaperLayer`.
class RecordingCakeLayer : public CakeLayer {
public:
    // A new, auto-released controller in free mode with its batter station.
    static RecordingCakeLayer* create();

    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override;
    void toOvenLayer() override;
    void toPaperLayer(engine::Node* cup) override;

    // The batter station while the controller holds it.
    DoughLayer* station() const { return doughLayer; }
    // Makes an oven around the cup, as a controller's oven hand-over does, and adds it at z 0.
    OvenLayer* bake(engine::Node* cup, const std::string& halfBakedFrame, const std::string& bakedFrame);
    // The same with the two-tier form of the oven.
    OvenLayer* bake(engine::Node* cup, engine::Node* upCup, const std::string& halfBakedFrame,
                    const std::string& bakedFrame);
    OvenLayer* oven() const { return ovenLayer; }

    // What happened, in order: "toPaperCup.begin", "toPaperCup.end", "toPaperLayer.begin", ...
    std::vector<std::string>* journal = nullptr;
    // What the hand-overs passed on, kept alive here.
    engine::Retained<engine::Node> bowlNode;
    engine::Retained<SelProp> bowlProp;
    engine::Retained<engine::Node> cup;
    int toPaperCupCalls = 0;
    int toOvenLayerCalls = 0;
    int toPaperLayerCalls = 0;

private:
    RecordingCakeLayer() = default;
    void note(const std::string& what);
    // Moves a node under this controller, keeping it alive across the move.
    void adopt(engine::Node* node);
};

}  // namespace kit_test
