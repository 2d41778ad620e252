#include "fuzz/FuzzScratch.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"

namespace fuzzing {
namespace {

std::string& scratchFolder() {
    static std::string folder;
    return folder;
}

void removeScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder(), ignored);
}

const std::string& ensureScratchFolder() {
    std::string& folder = scratchFolder();
    if (folder.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "cake-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
        folder = pattern + "/";
        std::atexit(removeScratchFolder);
    }
    return folder;
}

}  // namespace

std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    std::string path = ensureScratchFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void drainReleasePool() { engine::ReleasePool::instance().drain(); }

}  // namespace fuzzing

// Every target links this file, and libFuzzer calls this once before the first input: the
// engine's log lines are still formatted, but not printed, which would bury the sanitizers'
// reports under one line per refused input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](const std::string&) {});
    return 0;
}
