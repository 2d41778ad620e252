#pragma once

#include <string>
#include <vector>

#include "engine/base/ElapsedTime.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/SpriteQuad.h"
#include "engine/scene/Node.h"
#include "engine/ui/ParticleSettings.h"

namespace engine {

class Texture;

// One live particle, in the space its system's position type names.
struct Particle {
    // Where the particle is, from the point the emitter stood at when it was born.
    Point position;
    // Where the emitter stood at the birth, in the space of the position type (world for free,
    // the parent's for relative; unused for grouped).
    Point birthPlace;
    Colour4F colour;
    Colour4F colourPerSecond;
    float size = 0;
    float sizePerSecond = 0;
    float spin = 0;
    float spinPerSecond = 0;
    float timeToLive = 0;

    // Gravity mode.
    Point velocity;
    float radialAcceleration = 0;
    float tangentialAcceleration = 0;

    // Radius mode: the angle in radians, counter-clockwise from the x axis.
    float angle = 0;
    float anglePerSecond = 0;
    float radius = 0;
    float radiusPerSecond = 0;
};

// A node that emits, moves and retires particles, stepped by the scheduler.
//
// Each step, while the system is active, births come at the emission rate (fractions carry
// over to later steps; never more particles than the pool holds), then every particle, the new
// ones included, ages by the step: a particle whose time to live runs out is retired. A finite
// duration ends emission once that much time has passed since the start (the step that crosses
// it emits only for the time up to it); the particles then live on to the end of their lives.
// With auto-remove on, a system that has stopped and holds no particles any more removes itself
// from its parent with clean-up.
//
// Randomness comes from the engine's shared twister, so a test that seeds it sees the same
// particles every run. The system steps only while it is in a running scene.
//
// Drawing: `getQuads` gives each particle's square in the node's own space, coloured (the
// colour premultiplied by alpha when the texture is), with the texture's whole picture.
class ParticleSystem : public Node {
public:
    // A system of a particle description file (a property list), placed at the position the
    // file gives; null (with a log line) when the file cannot be read. A texture that cannot
    // be loaded leaves the system without one: it runs but draws nothing.
    static ParticleSystem* create(const std::string& descriptionFile);
    // A system of settings made in code, with an optional texture.
    static ParticleSystem* createWithSettings(const ParticleSettings& settings, Texture* texture = nullptr);

    // Reads a description file and its picture; false when the file cannot be read.
    bool initWithFile(const std::string& descriptionFile);
    // Starts afresh with the settings, at the position they give, emitting.
    bool initWithSettings(const ParticleSettings& settings, Texture* texture);

    // --- Settings ------------------------------------------------------------------------
    // Changing the settings keeps the live particles; a smaller pool retires the youngest.
    void setSettings(const ParticleSettings& settings);
    const ParticleSettings& getSettings() const { return settings_; }
    // The largest pool: a description that asks for more gets this many (with a log line), so a
    // hostile file cannot exhaust memory or stall a frame on births.
    static constexpr int maxPoolSize = ParticleSettings::maxPoolSize;
    // The size of the pool: at most this many particles live at once (0 to `maxPoolSize`).
    void setTotalParticles(int count);
    int getTotalParticles() const { return settings_.maxParticles; }
    // Births per second while active.
    void setEmissionRate(float perSecond) { settings_.emissionRate = perSecond; }
    float getEmissionRate() const { return settings_.emissionRate; }
    // Seconds of emission; `ParticleSettings::forever` (-1) for no end.
    void setDuration(float seconds) { settings_.duration = seconds; }
    float getDuration() const { return settings_.duration; }
    // What the particles follow once born (see `ParticlePositionType`); free by default.
    void setPositionType(ParticlePositionType type) { settings_.positionType = type; }
    ParticlePositionType getPositionType() const { return settings_.positionType; }
    // How the particles move: gravity or radius mode.
    void setEmitterMode(ParticleEmitterMode mode) { settings_.mode = mode; }
    ParticleEmitterMode getEmitterMode() const { return settings_.mode; }
    // The pull of gravity mode, in points per second squared.
    void setGravity(const Point& gravity) { settings_.gravity = gravity; }
    const Point& getGravity() const { return settings_.gravity; }

    // The picture every particle shows (retained); null draws nothing.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // The blend as the settings give it.
    void setBlendFunc(const BlendFunc& blendFunc) { settings_.blendFunc = blendFunc; }
    // The blend to draw with: the settings', except that over a texture whose colours are
    // premultiplied by alpha (the particles' colours are then premultiplied too) a source factor
    // of source alpha becomes one, so alpha is not applied twice.
    BlendFunc getBlendFunc() const;

    // A system that has finished and is empty removes itself from its parent.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // --- Running -------------------------------------------------------------------------
    // Ends emission now; live particles run out their lives.
    void stopSystem();
    // Retires every particle and starts emitting afresh.
    void resetSystem();
    // True while the system emits.
    bool isActive() const { return active_; }
    // True once emission has ended and no particle is left.
    bool isFinished() const { return !active_ && particles_.empty(); }
    // The particles alive now, oldest first.
    int getParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& getParticles() const { return particles_; }
    // Seconds of emission so far.
    float getElapsed() const { return static_cast<float>(elapsed_.seconds()); }

    // Each particle's square in the node's own space.
    std::vector<SpriteQuad> getQuads() const;
    // Submits the squares with the texture and the blend to draw with, as one batch.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // Schedules the per-frame step (again, after a clean-up).
    void onEnter() override;
    // One step of dt seconds: births, ageing, retirement, and the auto-remove.
    void update(float dt) override;

    std::string typeName() const override { return "ParticleSystem"; }

    ~ParticleSystem() override;

protected:
    ParticleSystem();

private:
    void emit(float dt);
    void addParticle();
    void initParticle(Particle& particle) const;
    void advance(Particle& particle, float dt) const;
    Point currentPlace() const;
    Point positionInNode(const Particle& particle) const;
    SpriteQuad quadOf(const Particle& particle) const;

    ParticleSettings settings_;
    Retained<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    ElapsedTime elapsed_;
    float emitCounter_ = 0;
    bool autoRemoveOnFinish_ = false;
};

}  // namespace engine
