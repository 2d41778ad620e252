#pragma once

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace testing_support {

// A fresh director, file utility, texture cache and font cache per test, with a temporary
// folder first on the search paths, the repository's bundled assets after it, and the engine's
// log captured.
class TextFixture : public EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary folder, ending in '/'.
    const std::string& folder() const { return folder_; }
    // Writes a text file into the temporary folder and returns its full path.
    std::string writeText(const std::string& name, const std::string& text) const;
    // Writes an opaque PNG of the given size into the temporary folder and returns its full path.
    std::string writePicture(const std::string& name, int width, int height) const;
    // Makes the bundled assets unreachable, so only the system copy of the default font remains.
    void hideBundledAssets() const;
    // The log lines written so far that contain `part`.
    std::vector<std::string> logLinesWith(const std::string& part) const;

    std::vector<std::string> logLines;

private:
    std::string folder_;
};

}  // namespace testing_support
