// Feeds arbitrary bytes to the particle description reader: it must refuse or read them,
// never crash, hang or read out of bounds, and what it reads must stay within its limits.
#include "engine/nodes/ParticleFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    const auto config = engine::parseParticleConfig(data, size, error);
    if (!config && error.empty()) __builtin_trap(); // every refusal says why
    if (config && (config->maxParticles < 0 || config->maxParticles > engine::ParticleConfig::kMaxParticles))
        __builtin_trap();
    return 0;
}
