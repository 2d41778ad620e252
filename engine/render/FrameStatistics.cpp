/*
 * Draws a line with the frame rate and the renderer's counts over the game. The label is made at
 * the first draw and kept, and each later draw only renews its text and position.
 */
#include "engine/render/FrameStatistics.h"

#include <cstdio>

#include "engine/scene/Director.h"
#include "engine/text/TrueTypeLabel.h"

namespace engine {
namespace {

constexpr float fontSize = 24;
constexpr float margin = 8;

}  // namespace

FrameStatistics::FrameStatistics() = default;
FrameStatistics::~FrameStatistics() = default;

std::string FrameStatistics::describe(float dt, std::size_t drawCalls, std::size_t triangles) {
    char line[96];
    // A frame that took no time shows 0.0 instead of dividing by zero; a `dt` of 0.016 shows 62.5.
    std::snprintf(line, sizeof line, "%.1f fps  %zu draws  %zu triangles", dt > 0 ? 1 / dt : 0.0f, drawCalls,
                  triangles);
    return line;
}

void FrameStatistics::draw(Renderer& renderer, float dt, std::size_t drawCalls, std::size_t triangles) {
    if (!label_) {
        // The default face: the display must show even when the game ships no fonts.
        label_ = TrueTypeLabel::createWithSystemFont("", "", fontSize);
        // Without a label this frame shows nothing, and the next call tries again.
        if (!label_) return;
        label_->setAnchorPoint({0, 0});
        label_->setTextColour({255, 255, 255, 230});
    }
    label_->setString(describe(dt, drawCalls, triangles));
    Point origin = Director::getInstance()->getVisibleOrigin();
    label_->setPosition(origin.x + margin, origin.y + margin);
    label_->visit(&renderer, AffineTransform::identity());
}

}  // namespace engine
