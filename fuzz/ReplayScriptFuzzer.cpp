// The desktop program's replay-script reader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/platform/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    // The string is built with the length, so zero bytes inside the input reach the parser too.
    engine::InputScript::parse(std::string(reinterpret_cast<const char*>(data), size), error);
    return 0;
}
