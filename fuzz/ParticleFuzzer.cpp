// The particle loader: a description read into settings, and a system of them stepped a few
// frames, which is where a hostile pool size or rate would stall or exhaust memory.
#include <cstddef>
#include <cstdint>

#include "engine/gfx/PropertyList.h"
#include "engine/ui/ParticleSettings.h"
#include "engine/ui/ParticleSystem.h"
#include "fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::PropertyValue description;
    if (!engine::PropertyList::parse(reinterpret_cast<const char*>(data), size, description)) return 0;
    if (!description.isDictionary()) return 0;
    engine::ParticleSettings settings = engine::ParticleSettings::fromPropertyList(description);
    engine::ParticleSystem* system = engine::ParticleSystem::createWithSettings(settings);
    if (system) {
        for (int frame = 0; frame < 4; ++frame) system->update(1 / 60.0f);
        system->getQuads();
    }
    fuzzing::drainReleasePool();
    return 0;
}
