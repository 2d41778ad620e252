#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/EngineFixture.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace java_host {

// The host's class as the game names it, and a class of the same name that has none of the
// host methods (an older host application).
constexpr const char* hostClass = "cn/quillbay/toolkit/FunctionLibrary";
constexpr const char* emptyHostClass = "cn/quillbay/emptyhost/FunctionLibrary";

// Starts the process's one Java VM on first use, with our stand-in host classes on its class
// path and the game's two JNI entries bound to the host class's native methods; the engine is
// given the VM. Later calls return at once. The VM goes when the test program ends.
void startJavaVM();

// The calls the stand-in host class recorded since the last look, one a line: the method name
// and its arguments separated by spaces.
std::vector<std::string> takeHostCalls();
// Replies and behaviour of the stand-in host class.
void setInstalledApps(const std::string& apps);
void setBannerHeight(float height);
// The named host method throws after recording its call; an empty name ends that.
void setThrowingMethod(const std::string& method);
// Starts the Java VM when needed and points the game's bridge at the stand-in host class, with
// no host method throwing and no calls recorded yet: for fixtures of the game's screens that read
// back what the screens ask of the host.
void connectToStandInHost();
// A thread of Java's own calls the banner entry, or the video-ended entry, as the host does;
// each returns once that thread has finished.
void reportBannerShowFromHostThread();
void reportVideoAdEndFromHostThread();

// Collects the engine's log lines while it lives.
using testing_support::LogCapture;

// A fresh director and settings file per test, a running Java VM, and the platform facade
// pointed at the stand-in host class. Every test starts with no recorded host calls or
// message boxes, shaking disabled and no host method throwing, and must leave no Java
// exception pending behind.
class JavaHostFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Points the bridge at another host class for the rest of the test.
    void useHostClass(const std::string& classPath);

    testing_support::TempFolder folder;
};

}  // namespace java_host
