/*
 * Simulates particles on the CPU and turns them into textured quads. Initialisation stores the
 * settings and texture and marks the system active; entering a scene schedules `update`, which
 * emits, ages, moves and retires particles in that order. Births draw random values once and turn
 * start and finish values into rates per second, so `advance` needs only the time step. Positions
 * stay relative to the birth place, and `getQuads` maps them into the node's present space when
 * drawing. The particle vector stays in order of birth, which shrinking the pool relies on.
 */
#include "engine/ui/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/action/MakeAutoreleased.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/PropertyList.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Renderer.h"

namespace engine {
namespace {

// A value drawn from a range: the value plus up to its variance either way.
float sample(const ParticleRange& range) { return range.value + range.variance * randomFloat(-1, 1); }

// Clamping at the draw keeps both ends of a fade in range: value 0.9 with variance 0.3 can reach
// 1.2, which becomes 1.
float drawChannel(float value, float variance) { return std::clamp(value + variance * randomFloat(-1, 1), 0.0f, 1.0f); }

Colour4F drawColour(const ParticleColourRange& range) {
    Colour4F c;
    // One statement per channel: the order of the draws must not depend on the compiler.
    c.r = drawChannel(range.value.r, range.variance.r);
    c.g = drawChannel(range.value.g, range.variance.g);
    c.b = drawChannel(range.value.b, range.variance.b);
    c.a = drawChannel(range.value.a, range.variance.a);
    return c;
}

// The change per second that takes `from` to `to` over a lifetime (none for a lifetime of 0).
float perSecond(float from, float to, float life) { return life > 0 ? (to - from) / life : 0; }

Colour4F perSecond(const Colour4F& from, const Colour4F& to, float life) {
    return {perSecond(from.r, to.r, life), perSecond(from.g, to.g, life), perSecond(from.b, to.b, life),
            perSecond(from.a, to.a, life)};
}

Colour4F advanced(const Colour4F& c, const Colour4F& rate, float dt) {
    return {c.r + rate.r * dt, c.g + rate.g * dt, c.b + rate.b * dt, c.a + rate.a * dt};
}

// The folder part of a path, with its trailing '/'; empty for a bare name.
std::string folderOf(const std::string& path) {
    // "fx/fire.plist" gives "fx/", and "fire.plist" gives an empty string, so a name can be
    // appended directly.
    std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The picture of a description: beside the description file first, then by its own name.
Texture* loadTexture(const std::string& descriptionPath, const std::string& name) {
    if (name.empty()) return nullptr;
    FileUtility* files = FileUtility::getInstance();
    if (!FileUtility::isAbsolutePath(name)) {
        std::string beside = folderOf(descriptionPath) + name;
        if (files->isFileExist(beside)) return TextureCache::getInstance()->addImage(beside);
    }
    return TextureCache::getInstance()->addImage(name);
}

// The clamp comes before the narrowing cast because a channel may drift past its range while it is
// advanced: 1.2 would give 306 and wrap to 50. Rounding makes 0.5 become 128.
std::uint8_t byte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

}  // namespace

ParticleSystem* ParticleSystem::create(const std::string& descriptionFile) {
    auto* system = new ParticleSystem();
    return autoreleasedIfInitialised(system, system->initWithFile(descriptionFile));
}

ParticleSystem* ParticleSystem::createWithSettings(const ParticleSettings& settings, Texture* texture) {
    auto* system = new ParticleSystem();
    return autoreleasedIfInitialised(system, system->initWithSettings(settings, texture));
}

bool ParticleSystem::initWithFile(const std::string& descriptionFile) {
    // The property-list reader logs a file it cannot read or parse.
    PropertyValue description = PropertyList::readFile(descriptionFile);
    if (!description.isDictionary()) {
        if (!description.isNone()) log("ParticleSystem: \"%s\" is no particle description", descriptionFile.c_str());
        return false;
    }
    ParticleSettings settings = ParticleSettings::fromPropertyList(description);
    // The resolved path is used so that the picture is sought in the folder where the description
    // was actually found.
    std::string fullPath = FileUtility::getInstance()->fullPathForFilename(descriptionFile);
    return initWithSettings(settings, loadTexture(fullPath, settings.textureFileName));
}

bool ParticleSystem::initWithSettings(const ParticleSettings& settings, Texture* texture) {
    if (!Node::init()) return false;
    // Emptied before the settings are applied, so initialising again carries no old particles
    // over.
    particles_.clear();
    setSettings(settings);
    // Only initialisation moves the node; `setSettings` on a running system leaves it where it
    // stands.
    setPosition(settings.sourcePosition);
    texture_ = texture;
    active_ = true;
    elapsed_.reset();
    emitCounter_ = 0;
    return true;
}

void ParticleSystem::setSettings(const ParticleSettings& settings) {
    // The copy must come first: `setTotalParticles` then replaces the copied count with the
    // clamped one. In the other order the unclamped count would return.
    settings_ = settings;
    setTotalParticles(settings.maxParticles);
}

// Leaves the emission rate alone, so a larger pool does not by itself fill faster. A negative
// count becomes 0, which stops births because `emit` requires room in the pool.
void ParticleSystem::setTotalParticles(int count) {
    if (count > maxPoolSize)
        log("ParticleSystem: a pool of %d particles is more than %d; %d are kept", count, maxPoolSize, maxPoolSize);
    settings_.maxParticles = std::clamp(count, 0, maxPoolSize);
    // Particles are kept in order of birth: the youngest are at the end.
    if (particles_.size() > static_cast<std::size_t>(settings_.maxParticles))
        particles_.resize(static_cast<std::size_t>(settings_.maxParticles));
}

void ParticleSystem::setTexture(Texture* texture) { texture_ = texture; }

void ParticleSystem::draw(Renderer* renderer, const AffineTransform& transform) {
    // Without a texture the simulation still runs in `update`; only the drawing is skipped.
    if (!renderer || !texture_ || !texture_->isDrawable() || particles_.empty()) return;
    std::vector<SpriteQuad> quads = getQuads();
    BlendFunc blend = getBlendFunc();
    renderer->submitQuads(Material{texture_.get(), nullptr, blend.src, blend.dst}, quads.data(), quads.size(),
                          transform);
}

BlendFunc ParticleSystem::getBlendFunc() const {
    BlendFunc blend = settings_.blendFunc;
    // Must use the same premultiplied test as `quadOf`, which has already multiplied the colour by
    // alpha. With source alpha kept, a particle at alpha 0.5 would contribute a quarter of its
    // colour instead of half. Other source factors pass unchanged.
    if (texture_ && texture_->hasPremultipliedAlpha() && blend.src == BlendFunc::srcAlpha) blend.src = BlendFunc::one;
    return blend;
}

// Leaves the elapsed time readable and drops the pending fraction of a birth. `update` goes on
// ageing the live particles, since only emission depends on `active_`.
void ParticleSystem::stopSystem() {
    active_ = false;
    emitCounter_ = 0;
}

// Settings, texture and position are kept, and a system that has stopped can be started again this
// way.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_.reset();
    emitCounter_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    // Scheduled here rather than once at creation: a clean-up drops the update, and a system
    // added again afterwards must still run.
    scheduleUpdate();
}

// Emission runs before ageing, so newborns take part in the same step, and one whose life is no
// longer than the step is gone before it can be drawn.
void ParticleSystem::update(float dt) {
    if (active_) emit(dt);
    for (Particle& particle : particles_) {
        // Time is taken off before the move, so a particle that expires in this step is not
        // advanced.
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) advance(particle, dt);
    }
    // `std::remove_if` keeps the survivors in order, which preserves the birth order that
    // `setTotalParticles` needs.
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& particle) { return particle.timeToLive <= 0; }),
                     particles_.end());
    // Stays last because removal may release this node; no member may be touched after it.
    if (autoRemoveOnFinish_ && isFinished() && getParent()) removeFromParentAndCleanup(true);
}

void ParticleSystem::emit(float dt) {
    // A negative duration means no end. With duration 1, 0.9 seconds elapsed and a step of 0.25,
    // only 0.1 seconds emit. The step must not be negative here, since `std::clamp` needs ordered
    // bounds.
    bool finite = settings_.duration >= 0;
    // The step that crosses the end of the duration emits only for the time up to it.
    float emittingTime =
        finite ? std::clamp(static_cast<float>(settings_.duration - elapsed_.seconds()), 0.0f, dt) : dt;
    std::size_t pool = static_cast<std::size_t>(settings_.maxParticles);
    // While the pool is full the counter does not grow, so no backlog bursts out when room
    // appears.
    if (settings_.emissionRate > 0 && particles_.size() < pool) {
        emitCounter_ += emittingTime * settings_.emissionRate;
        // At 50 births per second a step of 0.05 adds 2.5 to an empty counter: two particles are
        // born and 0.5 waits for the next step.
        while (particles_.size() < pool && emitCounter_ >= 1) {
            addParticle();
            emitCounter_ -= 1;
        }
        // Births that found the pool full are lost; the fraction towards the next one stays.
        emitCounter_ = std::fmod(emitCounter_, 1.0f);
    }
    // Added after the births, because the emitting time above is measured from the start of the
    // step. The whole step counts, even when only part of it emitted.
    elapsed_.add(dt);
    if (finite && elapsed_.hasReached(settings_.duration)) stopSystem();
}

// The caller checks for room in the pool. Appending at the end keeps the youngest last.
void ParticleSystem::addParticle() {
    particles_.emplace_back();
    initParticle(particles_.back());
}

// Lifetime is drawn first because the rates below divide by it. The sequence of draws is part of
// the behaviour: reordering them changes the particles a seeded run produces.
void ParticleSystem::initParticle(Particle& p) const {
    const ParticleSettings& s = settings_;
    p.timeToLive = std::max(0.0f, sample(s.life));
    float life = p.timeToLive;
    p.position.x = s.sourcePositionVariance.x * randomFloat(-1, 1);
    p.position.y = s.sourcePositionVariance.y * randomFloat(-1, 1);
    p.birthPlace = currentPlace();

    p.colour = drawColour(s.startColour);
    Colour4F finish = drawColour(s.finishColour);
    p.colourPerSecond = perSecond(p.colour, finish, life);

    p.size = std::max(0.0f, sample(s.startSize));
    // From size 10 to 30 over 2 seconds the rate is 10 per second. The `sameAsStart` mark takes
    // the size already drawn, variance included, so the rate is 0.
    float finishSize =
        s.finishSize.value == ParticleSettings::sameAsStart ? p.size : std::max(0.0f, sample(s.finishSize));
    p.sizePerSecond = perSecond(p.size, finishSize, life);

    p.spin = sample(s.startSpin);
    float finishSpin = sample(s.finishSpin);
    p.spinPerSecond = perSecond(p.spin, finishSpin, life);

    // Drawn in both modes: gravity mode uses it as the launch direction, radius mode as the
    // starting place on the circle.
    float angle = degreesToRadians(sample(s.angle));
    if (s.mode == ParticleEmitterMode::Gravity) {
        float speed = sample(s.speed);
        p.velocity = Point(std::cos(angle), std::sin(angle)) * speed;
        p.radialAcceleration = sample(s.radialAcceleration);
        p.tangentialAcceleration = sample(s.tangentialAcceleration);
        // Replaces the spin drawn above. The sign flips because `atan2` counts counter-clockwise
        // and spin clockwise: a particle moving straight up gets -90.
        if (s.rotationIsDirection) p.spin = -radiansToDegrees(std::atan2(p.velocity.y, p.velocity.x));
    } else {
        p.radius = sample(s.startRadius);
        float endRadius = s.endRadius.value == ParticleSettings::sameAsStart ? p.radius : sample(s.endRadius);
        p.radiusPerSecond = perSecond(p.radius, endRadius, life);
        p.angle = angle;
        p.anglePerSecond = degreesToRadians(sample(s.rotatePerSecond));
    }
}

void ParticleSystem::advance(Particle& p, float dt) const {
    if (settings_.mode == ParticleEmitterMode::Gravity) {
        float distance = p.position.length();
        // At the emitter's origin there is no outward direction, so a zero vector stands in and
        // avoids dividing by zero; only gravity acts then.
        Point radial = distance > 0 ? p.position / distance : Point();
        // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        Point tangential(-radial.y, radial.x);
        // The two accelerations were fixed at birth, while gravity is read from the settings now,
        // so `setGravity` also bends the paths of live particles.
        Point acceleration = radial * p.radialAcceleration + tangential * p.tangentialAcceleration + settings_.gravity;
        p.velocity += acceleration * dt;
        // Uses the velocity just updated: from rest, gravity of -100 and a step of 0.1 give a
        // velocity of -10 and a move of -1.
        p.position += p.velocity * dt;
        if (settings_.rotationIsDirection) p.spin = -radiansToDegrees(std::atan2(p.velocity.y, p.velocity.x));
    } else {
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        // Computed anew from angle and radius rather than accumulated, so the position set at
        // birth does not carry on.
        p.position = Point(std::cos(p.angle), std::sin(p.angle)) * p.radius;
    }
    p.colour = advanced(p.colour, p.colourPerSecond, dt);
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    // Spin that follows the direction of travel is already set above. Radius mode ignores that
    // setting and keeps turning at its own rate.
    if (!settings_.rotationIsDirection || settings_.mode != ParticleEmitterMode::Gravity)
        p.spin += p.spinPerSecond * dt;
}

// Records the emitter's origin in the space that `positionInNode` later converts back from; the
// two switches must agree for each position type.
Point ParticleSystem::currentPlace() const {
    switch (settings_.positionType) {
        case ParticlePositionType::Free:
            return convertToWorldSpace(Point());
        case ParticlePositionType::Relative:
            return getPosition();
        case ParticlePositionType::Grouped:
            break;
    }
    return Point();
}

// Brings the birth place into the node's present space, then adds the particle's offset. For a
// relative, unrotated and unscaled emitter moved from (100, 0) to (130, 0), the birth place
// becomes (-30, 0), so the particle stays put in the parent. The offset is added after the
// conversion, so it follows the node's current rotation and scale.
Point ParticleSystem::positionInNode(const Particle& p) const {
    switch (settings_.positionType) {
        case ParticlePositionType::Free:
            return convertToNodeSpace(p.birthPlace) + p.position;
        case ParticlePositionType::Relative:
            return getParentToNodeTransform().apply(p.birthPlace) + p.position;
        case ParticlePositionType::Grouped:
            break;
    }
    return p.position;
}

std::vector<SpriteQuad> ParticleSystem::getQuads() const {
    std::vector<SpriteQuad> quads;
    quads.reserve(particles_.size());
    for (const Particle& particle : particles_) quads.push_back(quadOf(particle));
    return quads;
}

SpriteQuad ParticleSystem::quadOf(const Particle& p) const {
    Point centre = positionInNode(p);
    float half = p.size / 2;
    // Spin is clockwise, as on screen.
    float radians = degreesToRadians(p.spin);
    float c = std::cos(radians), s = std::sin(radians);
    // Turns a corner clockwise about the centre: at a spin of 90 the top-right corner (h, h) lands
    // at (h, -h).
    auto corner = [&](float x, float y) { return centre + Point(x * c + y * s, -x * s + y * c); };

    // The particle's alpha is limited before the node's opacity scales it: alpha 0.5 at opacity
    // 255 stays 0.5 and is stored as 128.
    float alpha = std::clamp(p.colour.a, 0.0f, 1.0f) * getDisplayedOpacity() / 255;
    bool premultiplied = texture_ && texture_->hasPremultipliedAlpha();
    // With a premultiplied texture the colour is scaled by the final alpha, node opacity included,
    // so fading the node dims the colour too.
    float tint = premultiplied ? alpha : 1;
    Colour4 colour(byte(p.colour.r * tint), byte(p.colour.g * tint), byte(p.colour.b * tint), byte(alpha));

    SpriteQuad quad;
    // The vertical texture coordinate runs downwards, so the bottom corners take 1 and the top
    // ones 0, which keeps the picture upright.
    quad.bottomLeft = {corner(-half, -half), 0, 1, colour};
    quad.bottomRight = {corner(half, -half), 1, 1, colour};
    quad.topLeft = {corner(-half, half), 0, 0, colour};
    quad.topRight = {corner(half, half), 1, 0, colour};
    return quad;
}

ParticleSystem::ParticleSystem() = default;

// Defined here, where `Texture` is a complete type; the header only declares it.
ParticleSystem::~ParticleSystem() = default;

}  // namespace engine
