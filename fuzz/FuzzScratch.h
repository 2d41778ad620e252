#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What the fuzz targets share: readers that only take a file get the input written to a scratch
// file first, whatever an input left auto-released is let go before the next one, and the
// engine's log is kept quiet.
namespace fuzzing {

// Writes the input to a file of that name in this process's scratch folder (made at the first
// call, removed at exit) and returns the file's absolute path.
std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);

// Lets go of everything auto-released so far, as the end of a frame does.
void drainReleasePool();

}  // namespace fuzzing
