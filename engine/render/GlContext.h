#pragma once

#include <cstdint>

namespace engine {

// Which GL context the engine draws with now, as the GL objects it made need to know.
//
// Every context the engine draws with gets a serial when its renderer is made. GL objects
// (programs, frame buffers, texture names) remember the serial they were made under: under
// another serial they are made anew, and they are deleted only while their own context is the
// current one, since a name of a context that is gone may belong to something else by now.
class GlContext {
public:
    // The serial of the context drawn with now; 0 when there is none (headless).
    static std::uint64_t currentSerial();
    // A new serial, made the current one; the renderer calls it once its context is current.
    static std::uint64_t begin();
    // The context of `serial` is no longer drawn with.
    static void end(std::uint64_t serial);
};

}  // namespace engine
