#pragma once

#include <string>
#include <vector>

namespace desktop {

// The screens the desktop program can open straight after the launch (`--open NAME`), for
// looking at one screen with the real asset pack without playing up to it.
std::vector<std::string> galleryScreens();

// Queues the named screen to replace the first scene at the first frame; false for a name
// `galleryScreens` does not list.
bool openAtStart(const std::string& name);

}  // namespace desktop
