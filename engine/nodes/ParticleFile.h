#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class EmitterMode { Gravity = 0, Radius = 1 };

// What a particle description file (an XML property list) says about an emitter. Angles in
// degrees, times in seconds, sizes and distances in points, colours in 0..1.
struct ParticleConfig {
    static constexpr int kMaxParticles = 10000;
    // A finish size of -1 keeps each particle at its start size.
    static constexpr float kSameAsStartSize = -1;

    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    float duration = -1; // below 0: for ever
    float angle = 0, angleVariance = 0;
    float lifespan = 0, lifespanVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor, startColorVariance{0, 0, 0, 0};
    Color4F finishColor, finishColorVariance{0, 0, 0, 0};
    Point sourcePosition, sourcePositionVariance;
    int blendSource = 770;      // GL_SRC_ALPHA
    int blendDestination = 771; // GL_ONE_MINUS_SRC_ALPHA

    // Gravity emitters.
    float speed = 0, speedVariance = 0;
    Point gravity;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;

    // Radius emitters: particles circle the source while their radius goes from max to min.
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    std::string textureFileName;
    // The picture file embedded in the description (base64, usually gzip-compressed), decoded.
    std::vector<std::uint8_t> textureImage;
};

// Reads a particle description from memory. Nothing, with the reason in `error`, when the data
// is not a property list, has no maxParticles, holds a value that is not a finite number
// where a number belongs, or carries embedded picture data that does not decode.
std::optional<ParticleConfig> parseParticleConfig(const unsigned char* data, std::size_t size, std::string& error);

} // namespace engine
