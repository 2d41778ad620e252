#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace engine {

// True for a log line in which the engine reports an asset it could not find or read: a
// picture, sheet, frame, font, sound, video, shader or file.
bool isMissingAssetLine(const std::string& line);

// Watches the engine's log for missing-asset lines while it lives, so a scripted run can fail
// on them. Every line still goes to standard error as the default log writes it; the default
// log comes back when the watch goes.
class MissingAssetWatch {
public:
    MissingAssetWatch();
    ~MissingAssetWatch();
    MissingAssetWatch(const MissingAssetWatch&) = delete;
    MissingAssetWatch& operator=(const MissingAssetWatch&) = delete;

    // The missing-asset lines seen so far, in order, each once.
    std::vector<std::string> lines() const;

private:
    void record(const std::string& line);

    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
};

}  // namespace engine
