#pragma once

#include <optional>
#include <set>

class SelProp;

// Which finger holds a station's current prop. A station's drag listener reports every finger it
// hears; the prop then follows, and is let go by, only the finger that took it. A prop taken while
// no finger is down goes to the next finger that is offered it.
class PropFinger {
public:
    // A finger the listener claims begins.
    void began(int finger);
    // A finger moves; it becomes the last one heard.
    void moved(int finger);
    // A finger ends or is cancelled; true when it held the prop, which it no longer does.
    bool ended(const SelProp* prop, int finger);
    // A new current prop, held by the last finger heard if that finger is still down (the touch
    // that began on the shelf item), else by none yet.
    void take(const SelProp* prop);
    // Gives the prop to the finger when nobody holds it.
    void offer(const SelProp* prop, int finger);
    // True when the finger holds the prop.
    bool holds(const SelProp* prop, int finger) const;

private:
    std::set<int> fingersDown;
    std::optional<int> lastFinger;
    const SelProp* heldProp = nullptr;  // compared only, never read through
    std::optional<int> holdingFinger;
};
