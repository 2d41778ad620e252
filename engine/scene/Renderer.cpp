#include "engine/scene/Renderer.h"

namespace engine {

Renderer::~Renderer() = default;

}  // namespace engine
