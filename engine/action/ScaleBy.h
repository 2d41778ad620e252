#pragma once

#include "engine/action/ScaleTo.h"

namespace engine {

// Multiplies its target's x and y scales by given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);

    ScaleBy* clone() const override;
    // The scale by the inverse factors.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;

private:
    float factorX_ = 1, factorY_ = 1;
};

}  // namespace engine
