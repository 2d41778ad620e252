#pragma once

#include <string>
#include <vector>

#include "support/EngineFixture.h"

namespace gfx_test {

// A fresh director, file utility and picture caches per test, a temporary folder as the only
// search path, and the engine's log captured.
class GfxFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary folder, ending in '/'.
    const std::string& folder() const { return folder_; }
    // Writes bytes into the temporary folder and returns the full path.
    std::string writeBytes(const std::string& name, const std::vector<unsigned char>& bytes) const;
    // The whole content of a file.
    static std::vector<unsigned char> readBytes(const std::string& path);
    // The log lines written so far that contain `part`.
    std::vector<std::string> logLinesWith(const std::string& part) const;
    // Lets go of everything auto-released so far, as the end of a frame does.
    static void drainPool();

    std::vector<std::string> logLines;

private:
    static void destroyCaches();

    std::string folder_;
};

}  // namespace gfx_test
