#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {
class NineSliceSprite;
}  // namespace engine

// A panel of a given size: a stretchable picture behind whatever is added to it and,
// optionally, a second one over it. The two pictures stay at the frame's origin.
class brxNodeFrame : public engine::Node {
public:
    // z-orders of the two pictures, so content added at the default z lies between them.
    static constexpr int backgroundZOrder = -10;
    static constexpr int foregroundZOrder = 100;

    // A frame of `size` with the background picture behind its content and, unless
    // `foreground` is empty, the foreground picture over it; auto-released.
    static brxNodeFrame* create(const engine::Size& size, const std::string& background,
                                const std::string& foreground = std::string());

    // The picture behind the content; null when it could not be found.
    engine::NineSliceSprite* getFrameBackground() const { return frameBackground; }
    // The picture over the content; null when none was asked for or it could not be found.
    engine::NineSliceSprite* getFrameForeground() const { return frameForeground; }

    std::string typeName() const override { return "brxNodeFrame"; }

protected:
    brxNodeFrame(const engine::Size& size, const std::string& background, const std::string& foreground);

private:
    // A nine-slice of the picture stretched to the frame's size, added at z; null when missing.
    engine::NineSliceSprite* addPanel(const std::string& picture, int zOrder);

    engine::NineSliceSprite* frameBackground = nullptr;  // a child
    engine::NineSliceSprite* frameForeground = nullptr;  // a child
};
