#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/gfx/BlendFunc.h"

namespace engine {

class PropertyValue;

// Where a particle system's particles live once emitted.
enum class ParticlePositionType {
    // In the world: moving the emitter leaves the particles where they were emitted.
    Free,
    // In the emitter's parent: moving the emitter leaves them, moving the parent takes them along.
    Relative,
    // In the emitter: they move with it.
    Grouped,
};

// How particles move after emission.
enum class ParticleEmitterMode {
    // Thrown at a speed and angle, pulled by gravity and by radial and tangential acceleration.
    Gravity,
    // Circling the emitter at a radius that changes from start to end over the particle's life.
    Radius,
};

// A value and how far a particle's own value may lie from it, either way.
struct ParticleRange {
    float value = 0;
    float variance = 0;
};

// A colour with the variance of each channel, channels from 0 to 1.
struct ParticleColourRange {
    Colour4F value{1, 1, 1, 1};
    Colour4F variance{0, 0, 0, 0};
};

// Everything that describes a particle emitter, as a particle description file holds it.
//
// Angles are in degrees (counter-clockwise from the x axis for the emission angle, clockwise as
// on screen for a particle's spin); lengths in points; times in seconds.
struct ParticleSettings {
    // Marks a finish size or end radius that equals the start value.
    static constexpr float sameAsStart = -1;
    // A duration that never ends.
    static constexpr float forever = -1;

    // The largest pool a system grants (ParticleSystem caps it there, with a log line).
    static constexpr int maxPoolSize = 10000;

    int maxParticles = 0;
    float duration = forever;
    // Particles born per second; a file gives maxParticles / life (0 when life is 0).
    float emissionRate = 0;
    ParticleEmitterMode mode = ParticleEmitterMode::Gravity;
    ParticlePositionType positionType = ParticlePositionType::Free;

    // Where the emitter stands when made (its node position; callers usually place it anew),
    // and how far from the emitter's origin particles may be born, either way.
    Point sourcePosition;
    Point sourcePositionVariance;

    ParticleRange life;
    ParticleRange angle;
    ParticleRange startSize;
    ParticleRange finishSize{sameAsStart, 0};
    ParticleRange startSpin;
    ParticleRange finishSpin;
    ParticleColourRange startColour;
    ParticleColourRange finishColour;

    // Gravity mode.
    Point gravity;
    ParticleRange speed;
    ParticleRange radialAcceleration;
    ParticleRange tangentialAcceleration;
    // Turns each particle to face the way it moves.
    bool rotationIsDirection = false;

    // Radius mode: the start and end radius and the turn per second in degrees.
    ParticleRange startRadius;
    ParticleRange endRadius{sameAsStart, 0};
    ParticleRange rotatePerSecond;

    BlendFunc blendFunc = BlendFunc::alphaPremultiplied();
    // The picture's name as the description gives it.
    std::string textureFileName;

    // Reads the usual keys of a particle description: maxParticles, duration, emitterType (0
    // gravity, 1 radius), positionType (0 free, 1 relative, 2 grouped), sourcePosition{x,y} and
    // sourcePositionVariance{x,y}, particleLifespan, angle, start/finish ParticleSize, the
    // start/finish colour channels (startColorRed ... finishColorVarianceAlpha), rotationStart
    // and rotationEnd, gravityx/y, speed, radialAcceleration, tangentialAcceleration,
    // rotationIsDir, maxRadius, minRadius, rotatePerSecond, the variances of each (...Variance,
    // radialAccelVariance, tangentialAccelVariance, maxRadiusVariance, minRadiusVariance),
    // blendFuncSource/Destination and textureFileName. Missing keys keep the defaults above.
    static ParticleSettings fromPropertyList(const PropertyValue& description);
};

}  // namespace engine
