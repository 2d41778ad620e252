/*
 * Builds emitter settings from a parsed property list, starting from a default-constructed object
 * and overwriting its fields in place. The helpers stack: single numbers make ranges and points,
 * four numbers make a colour, and two colours make a colour range. Most reads pass the field's
 * present value as the fallback, so the defaults in the struct decide what an absent key means.
 * The emission rate comes last, because it is derived from the pool size and the lifetime read
 * before it.
 */
#include "engine/ui/ParticleSettings.h"

#include <algorithm>

#include "engine/gfx/PropertyValue.h"

namespace engine {
namespace {

float number(const PropertyValue& description, const char* key, float fallback) {
    return description[key].asFloat(fallback);
}

// The two keys fall back separately, so a description giving only the variance keeps the default
// value beside it.
ParticleRange range(const PropertyValue& description, const char* key, const char* varianceKey,
                    const ParticleRange& fallback) {
    return {number(description, key, fallback.value), number(description, varianceKey, fallback.variance)};
}

Point pair(const PropertyValue& description, const std::string& prefix, const Point& fallback) {
    return {number(description, (prefix + "x").c_str(), fallback.x),
            number(description, (prefix + "y").c_str(), fallback.y)};
}

// The channels are taken as given, without clamping; `drawChannel` limits them when a particle is
// born.
Colour4F colour(const PropertyValue& description, const std::string& prefix, const Colour4F& fallback) {
    return {number(description, (prefix + "Red").c_str(), fallback.r),
            number(description, (prefix + "Green").c_str(), fallback.g),
            number(description, (prefix + "Blue").c_str(), fallback.b),
            number(description, (prefix + "Alpha").c_str(), fallback.a)};
}

// The suffixes add up across the helpers: prefix "start" becomes "startColorVariance" here and
// "startColorVarianceRed" in `colour`.
ParticleColourRange colourRange(const PropertyValue& description, const std::string& prefix,
                                const ParticleColourRange& fallback) {
    return {colour(description, prefix + "Color", fallback.value),
            colour(description, prefix + "ColorVariance", fallback.variance)};
}

}  // namespace

ParticleSettings ParticleSettings::fromPropertyList(const PropertyValue& d) {
    ParticleSettings s;
    s.maxParticles = d["maxParticles"].asInt(s.maxParticles);
    s.duration = number(d, "duration", s.duration);
    // Only 1 selects radius mode; another number falls to gravity.
    s.mode = d["emitterType"].asInt(0) == 1 ? ParticleEmitterMode::Radius : ParticleEmitterMode::Gravity;
    switch (d["positionType"].asInt(0)) {
        case 1:
            s.positionType = ParticlePositionType::Relative;
            break;
        case 2:
            s.positionType = ParticlePositionType::Grouped;
            break;
        default:
            s.positionType = ParticlePositionType::Free;
            break;
    }
    s.sourcePosition = pair(d, "sourcePosition", s.sourcePosition);
    s.sourcePositionVariance = pair(d, "sourcePositionVariance", s.sourcePositionVariance);

    s.life = range(d, "particleLifespan", "particleLifespanVariance", s.life);
    s.angle = range(d, "angle", "angleVariance", s.angle);
    s.startSize = range(d, "startParticleSize", "startParticleSizeVariance", s.startSize);
    // Without the key the value stays `sameAsStart`, which `initParticle` tests by exact equality
    // to reuse the particle's own start size.
    s.finishSize = range(d, "finishParticleSize", "finishParticleSizeVariance", s.finishSize);
    s.startSpin = range(d, "rotationStart", "rotationStartVariance", s.startSpin);
    s.finishSpin = range(d, "rotationEnd", "rotationEndVariance", s.finishSpin);
    s.startColour = colourRange(d, "start", s.startColour);
    s.finishColour = colourRange(d, "finish", s.finishColour);

    s.gravity = pair(d, "gravity", s.gravity);
    s.speed = range(d, "speed", "speedVariance", s.speed);
    s.radialAcceleration = range(d, "radialAcceleration", "radialAccelVariance", s.radialAcceleration);
    s.tangentialAcceleration = range(d, "tangentialAcceleration", "tangentialAccelVariance", s.tangentialAcceleration);
    s.rotationIsDirection = d["rotationIsDir"].asBool(s.rotationIsDirection);

    // The larger-named radius is the start and the smaller-named one the end, so the usual motion
    // is inward; the order of the two is not enforced.
    s.startRadius = range(d, "maxRadius", "maxRadiusVariance", s.startRadius);
    s.endRadius = range(d, "minRadius", "minRadiusVariance", s.endRadius);
    s.rotatePerSecond = range(d, "rotatePerSecond", "rotatePerSecondVariance", s.rotatePerSecond);

    s.blendFunc.src = d["blendFuncSource"].asInt(s.blendFunc.src);
    s.blendFunc.dst = d["blendFuncDestination"].asInt(s.blendFunc.dst);
    s.textureFileName = d["textureFileName"].asString();

    // A file states no rate: enough births to keep the pool full over one lifetime. The pool a
    // system grants is capped (ParticleSystem::maxPoolSize), and so is the rate with it.
    int pool = std::clamp(s.maxParticles, 0, maxPoolSize);
    // A pool of 200 with a life of 4 gives 50 births per second; a request for 20000 is capped to
    // 10000 and gives 2500. `maxParticles` itself keeps the requested number, so
    // `setTotalParticles` can still log the excess. A life of 0 or less gives rate 0, avoiding the
    // division.
    s.emissionRate = s.life.value > 0 ? static_cast<float>(pool) / s.life.value : 0;
    return s;
}

}  // namespace engine
