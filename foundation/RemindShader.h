#pragma once

#include <array>

#include "foundation/RenderShader.h"

// A trail behind chosen nodes: every third frame that has nodes queued captures them into one
// of five textures in turn, and every frame with nodes paints the five captures over the screen,
// the oldest faintest, each moved by where it was taken relative to `currentOffset`.
//
// A frame without queued nodes clears the whole trail and paints nothing; the next frame with
// nodes captures at once.
class RemindShader : public RenderShader {
public:
    // The number of captures the trail keeps.
    static constexpr int slotCount = 5;

    // A new auto-released trail; null when `init` fails.
    static RemindShader* create();
    ~RemindShader() override;

    // Makes the frame buffer and the five captures and builds the trail program.
    bool init() override;
    // On a capture frame: makes the frame buffer the target with the next slot's texture, cleared.
    void onBegin() override;
    // Paints the five captures from the oldest to the newest.
    void Render() override;
    // Makes the frame buffer and the five capture textures, cleared, unless made.
    void CreateFrameBuffer() override;
    // Captures or skips the queued nodes, or clears the trail when there are none.
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform) override;

    // The opacity of each capture, from the oldest to the newest.
    static std::array<float, slotCount> trailAlphas();

    // The capture textures; 0 while there are none.
    const std::array<unsigned, slotCount>& getTextures() const { return textures; }
    // The slot the next capture goes to, which holds the oldest capture.
    int getNextSlot() const { return nextSlot; }
    // Frames with nodes since the last capture.
    int getFrameCounter() const { return frameCounter; }
    // The offset the painting subtracts from each capture's own.
    const engine::Point& getCurrentOffset() const { return currentOffset; }

    std::string typeName() const override { return "RemindShader"; }

protected:
    RemindShader() = default;

private:
    // Deletes the five capture textures of this node's context.
    void deleteTextures();
    // Clears all five captures through the frame buffer, the binding before kept.
    void clearTrail();

    std::array<unsigned, slotCount> textures{};
    int captureInterval = 3;
    int frameCounter = 0;
    int nextSlot = 0;
    std::array<engine::Point, slotCount> slotOffsets{};
    engine::Point currentOffset;
};
