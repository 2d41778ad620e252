#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"

namespace engine {

// One finger on the screen, in design points (y up).
class Touch : public RefCounted {
public:
    Touch(int id, const Point& start) : id_(id), location_(start), previous_(start), start_(start) {}

    int getId() const { return id_; }
    const Point& getLocation() const { return location_; }
    const Point& getPreviousLocation() const { return previous_; }
    const Point& getStartLocation() const { return start_; }
    // The move since the previous location.
    Point getDelta() const { return location_ - previous_; }

    // The input queue moves the finger.
    void moveTo(const Point& location) {
        previous_ = location_;
        location_ = location;
    }

private:
    int id_;
    Point location_;
    Point previous_;
    Point start_;
};

}  // namespace engine
