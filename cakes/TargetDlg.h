#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "foundation/BasicLayer.h"

namespace engine {
class Node;
}  // namespace engine

// The order card of target mode: the controller builds it before the bowl hand-over and the
// decorating station takes it over (`CakeClassifyLayer::setTargetDlg`); at the finish the station
// hands the order's picture, the card's cake, to the result dialog.
//
// This holds only what the stations rely on: the card as a plain layer and the cake it shows.
// There is no create function: whoever builds the card constructs it, calls `init` and
// auto-releases it.
class TargetDlg : public BasicLayer {
public:
    TargetDlg() = default;
    ~TargetDlg() override;

    using BasicLayer::init;
    // A plain (non-dialog) layer showing no cake yet. Always true.
    bool init() override;

    // The cake node the card shows; none before one is set. It stays the card's cake when the
    // result dialog takes it over, so the card keeps a reference to it.
    virtual engine::Node* getTargetCake() const;
    // Shows the cake on the card: the cake shown before leaves the card, the new one is taken
    // from its parent and added to the card. Null only takes the old one off.
    virtual void setTargetCake(engine::Node* cake);

    std::string typeName() const override { return "TargetDlg"; }

private:
    engine::Retained<engine::Node> targetCake;  // a child until the result dialog takes it
};
