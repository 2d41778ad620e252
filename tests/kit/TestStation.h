#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "foundation/unLockState.h"

class PropLayer;
class PropPopLayer;
class SelProp;

namespace kit_test {

// A small station that follows the kit's drag protocol the way the game's stations do: tray
// items whose touch lays a prop over them, a drag listener above everything at z 101, arrival
// callbacks that send the prop home and remove it, locked items that open the buy dialog. It
// records what happens in a journal.
class TestStation : public engine::Layer {
public:
    // The prop kind the station gives its props.
    static constexpr int propKind = 110;
    // Where the props fly once they snap, and how close they must come.
    static constexpr float aimX = 360, aimY = 900;
    static constexpr int radius = 100;
    // Where the items of a page stand in the scroll window: x of the first, spacing, y.
    static constexpr float itemBaseX = 70, itemSpacing = 140, itemY = 125;

    static TestStation* create();
    bool init() override;

    // Adds a paged tray of n items to the station.
    PropLayer* addTray(int itemCount);
    // Constructs a pop-up tray of n items and raises it on the station; the station's pointer
    // to it is cleared when it starts to leave.
    PropPopLayer* openPopUp(int itemCount);
    // The page builder of both trays.
    void addItems(int page, engine::Node* scrollView);
    // The item handler.
    void onItem(engine::Node* item);
    // The arrival callbacks.
    void selPropToAimPosCallBack(bool arrived);
    void selPropToOriginPosCallBack();
    // The buy dialog's callback: stores nothing, hides the badge of the item with that index.
    void unlockItem(int index);

    // Items built locked, with their state.
    std::set<int> lockedItems;
    unLockState lockState{false, true, 100, ""};
    // Whether the props snap on their aim rather than on the fixed point.
    bool useAim = true;
    // Whether a prop that reaches its aim is sent home by the station.
    bool sendHomeOnArrival = true;

    SelProp* currentProp = nullptr;
    PropLayer* tray = nullptr;
    PropPopLayer* popUp = nullptr;
    std::vector<std::string> journal;
    std::vector<int> pagesBuilt;

private:
    TestStation() = default;
    // The tray that holds the items now: the pop-up when one is open, else the paged tray.
    PropLayer* itemTray() const;
};

}  // namespace kit_test
