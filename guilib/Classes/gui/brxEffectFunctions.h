#pragma once

#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class CallFunction;
class Node;
class ParticleSystem;
}  // namespace engine

// A white flash over the running scene that fades out by `step` opacity units per frame, then
// runs `done` (retained until then; may be null). A flash started while one runs replaces it:
// the earlier end action is dropped without running. A step below 1 is taken as 1, so that
// every flash ends. Without a running scene nothing shows and `done` is kept for the next flash.
void brx_DoFlash(int step, engine::CallFunction* done);

// A particle system of the description file, placed at `position`, scaled by `scale` and added
// to the parent at z-order 10000; null when the parent is null or the file cannot be loaded.
engine::ParticleSystem* add_particle(const std::string& file, engine::Node* parent, const engine::Point& position,
                                     float scale);
