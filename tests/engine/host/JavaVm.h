#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

namespace host_test {

// The host's class as the game names it.
constexpr const char* hostClass = "cn/quillbay/toolkit/FunctionLibrary";

// The one Java VM of the test process (a process can create only one), made before the first
// test with our stand-in host class on its class path and handed to the engine.
JavaVM* javaVM();

// How often the stand-ins of the two native entries ran, and whether the banner's ran on a
// thread other than the test's.
struct NativeReports {
    int bannerShows = 0;
    int videoAdEnds = 0;
    bool bannerOnHostThread = false;
};
NativeReports takeNativeReports();

// The calls the stand-in host class recorded since the last look, one per entry.
std::vector<std::string> takeHostCalls();

// Collects the engine's log lines while it lives.
using testing_support::LogCapture;

}  // namespace host_test
