#pragma once

#include "engine/platform/RunOptions.h"

namespace desktop {

// Creates the application object and runs it; returns the process's exit status.
int runApplication(const engine::RunOptions& options);

}  // namespace desktop
