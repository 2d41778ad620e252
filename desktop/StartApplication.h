#pragma once

#include <string>

#include "engine/platform/RunOptions.h"

namespace desktop {

// Creates the application object and runs it, opening the named gallery screen (see
// ScreenGallery.h) at the first frame when one is given; returns the process's exit status.
int runApplication(const engine::RunOptions& options, const std::string& openScreen = std::string());

}  // namespace desktop
