#pragma once

namespace engine {

// Keeps the system's graphics driver modules (Mesa's EGL and DRI drivers, LLVM) loaded until the
// process ends, even when the windowing library shuts EGL down and would unload them.
//
// An unloaded driver leaves the leak checker at exit with allocations from a module it can no
// longer name, which no suppression can match; pinned, the driver's allocations stay attributed
// to its own library. Call it once a GL context exists; calling it again pins what came since.
void pinGraphicsDriverModules();

}  // namespace engine
