/*
 * Takes over what the stations hand on and then removes the station that called. In each hand-over
 * the nodes are moved out first, because whatever is still inside a station goes down with it.
 */
#include "RecordingCakeLayer.h"

#include "kit/OvenLayer.h"
#include "kit/SelProp.h"

namespace kit_test {

RecordingCakeLayer* RecordingCakeLayer::create() {
    auto* controller = new RecordingCakeLayer();
    controller->init();
    controller->autorelease();
    return controller;
}

void RecordingCakeLayer::note(const std::string& what) {
    // Without a journal the notes are dropped, while the call counters still run.
    if (journal) journal->push_back(what);
}

void RecordingCakeLayer::adopt(engine::Node* node) {
    // The old parent may hold the last reference, so this one bridges the gap until addChild().
    engine::KeepAlive keep(node);
    node->removeFromParentAndCleanup(false);
    addChild(node, 21);
}

void RecordingCakeLayer::toPaperCup(engine::Node* node, SelProp* prop) {
    note("toPaperCup.begin");
    ++toPaperCupCalls;
    bowlNode = node;
    bowlProp = prop;
    if (node) adopt(node);
    if (prop) adopt(prop);
    // Must follow both adoptions, since the bowl and its prop may still be inside the batter
    // station.
    removeDoughLayer();
    note("toPaperCup.end");
}

void RecordingCakeLayer::toOvenLayer() {
    note("toOvenLayer");
    ++toOvenLayerCalls;
}

void RecordingCakeLayer::toPaperLayer(engine::Node* bakedCup) {
    note("toPaperLayer.begin");
    ++toPaperLayerCalls;
    cup = bakedCup;
    engine::KeepAlive keep(bakedCup);
    bakedCup->removeFromParentAndCleanup(false);
    for (const char* name : {"dishSp", "cupShadowSp"})
        if (engine::Node* child = bakedCup->getChildByName(name)) child->setVisible(true);
    addChild(bakedCup);
    // This runs inside the oven's own call and may destroy it before returning.
    if (ovenLayer) ovenLayer->removeFromParent();
    ovenLayer = nullptr;
    note("toPaperLayer.end");
}

OvenLayer* RecordingCakeLayer::bake(engine::Node* cupNode, const std::string& halfBakedFrame,
                                    const std::string& bakedFrame) {
    return bake(cupNode, nullptr, halfBakedFrame, bakedFrame);
}

OvenLayer* RecordingCakeLayer::bake(engine::Node* cupNode, engine::Node* upCup, const std::string& halfBakedFrame,
                                    const std::string& bakedFrame) {
    ovenLayer = OvenLayer::create(cupNode, upCup, halfBakedFrame, bakedFrame);
    // A missing cup yields no oven, and null is returned.
    if (ovenLayer) addChild(ovenLayer, 0);
    return ovenLayer;
}

}  // namespace kit_test
