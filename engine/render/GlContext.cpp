/*
 * Hands out serials counting up from 1, so 0 can mean no context; ending an older serial leaves a
 * newer one current.
 */
#include "engine/render/GlContext.h"

namespace engine {
namespace {

std::uint64_t current = 0;
std::uint64_t lastIssued = 0;

}  // namespace

std::uint64_t GlContext::currentSerial() { return current; }

std::uint64_t GlContext::begin() {
    current = ++lastIssued;
    return current;
}

void GlContext::end(std::uint64_t serial) {
    if (current == serial) current = 0;
}

}  // namespace engine
