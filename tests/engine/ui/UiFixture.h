#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace ui_test {

// A fresh director, file utility and picture caches per test, a temporary folder as the only
// search path, the shared random engine seeded, and the engine's log captured.
class UiFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary folder, ending in '/'.
    const std::string& folder() const { return temp_.path(); }
    // Writes an opaque PNG into the temporary folder; returns its name there.
    std::string writePicture(const std::string& name, int width, int height) const;
    // Writes a text file into the temporary folder; returns its name there.
    std::string writeText(const std::string& name, const std::string& text) const;
    // Adds a window-sized node below everything else whose listener claims every touch that
    // reaches it and counts them in `backstopTouches`.
    void addBackstop();
    // The log lines written so far that contain `part`.
    std::vector<std::string> logLinesWith(const std::string& part) const;

    // The scene made by `SetUp`, running.
    engine::Scene* scene = nullptr;
    std::vector<std::string> logLines;
    int backstopTouches = 0;

private:
    static void destroyCaches();

    testing_support::TempFolder temp_;
};

}  // namespace ui_test
