// The property-list reader, and every conversion a reader of its tree makes.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/PropertyList.h"
#include "engine/gfx/PropertyValue.h"

namespace {

// Every conversion is tried on every value, whatever type it holds, before the walk goes down into
// dictionary entries and array items. The recursion is therefore as deep as the parsed tree is
// nested.
void readEverything(const engine::PropertyValue& value) {
    value.asString();
    value.asInteger(-1);
    value.asInt(-1);
    value.asReal(-1);
    value.asFloat(-1);
    value.asBool(true);
    value.asData();
    value.asPoint();
    value.asSize();
    value.asRect();
    for (const auto& entry : value.entries()) readEverything(entry.second);
    for (const engine::PropertyValue& item : value.items()) readEverything(item);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PropertyValue root;
    // The tree is walked only when the parser accepts the input.
    if (engine::PropertyList::parse(reinterpret_cast<const char*>(data), size, root)) readEverything(root);
    return 0;
}
