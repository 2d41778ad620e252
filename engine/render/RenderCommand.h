#pragma once

#include <cstddef>
#include <functional>
#include <variant>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Texture.h"
#include "engine/render/ProgramState.h"

namespace engine {

// The commands of the renderer's queue. Everything a command refers to is retained, so a
// command that runs earlier in the queue (a completion, say) cannot free what a later one draws.
namespace render_command {

// One draw call: a run of triangles of one material in the frame's vertex and index arrays.
struct Draw {
    Retained<Texture> texture;
    Retained<ProgramState> state;
    int blendSource = 1;
    int blendDestination = 0x0303;
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    std::size_t firstIndex = 0;
    std::size_t indexCount = 0;
};

// A function of the caller's.
struct Custom {
    std::function<void()> function;
};

// The clearing of the screen that starts a frame.
struct ClearScreen {
    Colour4F colour;
};

// The edge of a group.
struct Group {
    bool begin = true;
};

// The edge of a scissor clip; `area` is in the target's space.
struct Scissor {
    bool begin = true;
    Rect area;
};

// A step of a stencil clip.
struct Stencil {
    enum class Step { MarkArea, ClipContent, End };
    Step step = Step::MarkArea;
    float alphaThreshold = 1;
    bool inverted = false;
};

}  // namespace render_command

using RenderCommand = std::variant<render_command::Draw, render_command::Custom, render_command::ClearScreen,
                                   render_command::Group, render_command::Scissor, render_command::Stencil>;

}  // namespace engine
