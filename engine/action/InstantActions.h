#pragma once

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Makes its target visible.
class Show : public InstantAction {
public:
    static Show* create();

    Show* clone() const override;
    // Hides again.
    InstantAction* reverse() const override;
    void update(float t) override;

protected:
    Show() = default;
};

// Makes its target invisible.
class Hide : public InstantAction {
public:
    static Hide* create();

    Hide* clone() const override;
    // Shows again.
    InstantAction* reverse() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

// Shows its target when hidden, hides it when shown.
class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create();

    ToggleVisibility* clone() const override;
    // Toggling again undoes it.
    ToggleVisibility* reverse() const override;
    void update(float t) override;

protected:
    ToggleVisibility() = default;
};

// Takes its target out of its parent, by default with clean-up (its actions, this one's
// sequence included, timers and listeners stop). The target lives until the step is over, so
// the actions around this one stay safe.
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create(bool cleanup = true);

    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    RemoveSelf() = default;

private:
    bool cleanup_ = true;
};

// Puts its target at a position.
class Place : public InstantAction {
public:
    static Place* create(const Point& position);

    Place* clone() const override;
    void update(float t) override;

protected:
    Place() = default;

private:
    Point position_;
};

// Mirrors its target's picture left to right, or undoes that. It acts on targets that are
// Flippable and leaves other nodes alone.
class FlipX : public InstantAction {
public:
    static FlipX* create(bool flipped);

    FlipX* clone() const override;
    // The flip the other way.
    FlipX* reverse() const override;
    void update(float t) override;

protected:
    FlipX() = default;

private:
    bool flipped_ = false;
};

// Mirrors its target's picture top to bottom, or undoes that; see FlipX.
class FlipY : public InstantAction {
public:
    static FlipY* create(bool flipped);

    FlipY* clone() const override;
    // The flip the other way.
    FlipY* reverse() const override;
    void update(float t) override;

protected:
    FlipY() = default;

private:
    bool flipped_ = false;
};

}  // namespace engine
