// The string table, loaded from a file as the game loads it, and looked up.
#include <cstddef>
#include <cstdint>

#include "foundation/CStrinCfg.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CStrinCfg::setStringFile(fuzzing::writeScratchFile("strMap.xml", data, size));
    auto* table = new CStrinCfg();
    for (const char* key : {"coinUnenough", "saveTip", ""}) (*table)[key];
    delete table;
    return 0;
}
