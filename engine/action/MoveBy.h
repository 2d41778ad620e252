#pragma once

#include "engine/action/RelativeMove.h"

namespace engine {

// Moves its target in a straight line by an offset, adding up with other moves (see
// RelativeMove).
class MoveBy : public RelativeMove {
public:
    static MoveBy* create(float duration, const Point& offset);

    MoveBy* clone() const override;
    // The move by the opposite offset.
    MoveBy* reverse() const override;

protected:
    MoveBy() = default;
    bool init(float duration, const Point& offset);
    Point offsetAt(float t) const override { return offset_ * t; }

private:
    Point offset_;
};

}  // namespace engine
