/*
 * Runs particle systems from generated description files and checks loading, emission, ageing,
 * motion, drawing and removal. steadyEmitter() supplies the numbers, a test overrides a few of
 * them, and addSystem() writes the files, creates the system and puts it in the scene, where ticks
 * drive it. With the random spread left out, the counts and positions can be worked out by hand.
 * Step lengths are mostly binary fractions such as 0.125 or 0.25, so the sums stay exact in
 * floating point. A new particle is also aged and moved in the step of its birth, which many of
 * the expected values depend on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/base/Random.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ParticleSystem.h"
#include "support/ParticleFixtures.h"

namespace ui_test {
namespace {

using engine::ParticleEmitterMode;
using engine::ParticlePositionType;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::Point;
using testing_support::particleDescription;

// A steady gravity-mode emitter with no randomness: 8 a second, each living 1 s.
std::map<std::string, double> steadyEmitter() {
    // No emission rate is given: it follows as maxParticles / particleLifespan, here 8 / 1. A test
    // that changes one of the two also changes the rate, unless it changes the other in step or
    // calls setEmissionRate(). The map is returned by value, so overrides stay within one test.
    return {{"maxParticles", 8},
            {"duration", -1},
            {"emitterType", 0},
            {"particleLifespan", 1},
            {"startParticleSize", 4},
            {"finishParticleSize", 2},
            {"speed", 0},
            {"angle", 90},
            {"startColorRed", 1},
            {"startColorGreen", 1},
            {"startColorBlue", 1},
            {"startColorAlpha", 1},
            {"finishColorAlpha", 0},
            {"blendFuncSource", 770},
            {"blendFuncDestination", 1}};
}

class ParticleTest : public UiFixture {
protected:
    // Both files must exist before create() reads them. Each call writes to the same two paths, so
    // a later description replaces the earlier one.
    ParticleSystem* addSystem(const std::map<std::string, double>& numbers) {
        writePicture("particles/spark.png", 8, 8);
        writeText("particles/effect.plist", particleDescription(numbers));
        ParticleSystem* system = ParticleSystem::create("particles/effect.plist");
        // A failed load is passed on as null, which leaves it to the test to assert on it.
        if (system) scene->addChild(system);
        return system;
    }

    // The particle counts after each of `steps` ticks of dt.
    std::vector<int> countsOver(ParticleSystem* system, int steps, float dt) {
        std::vector<int> counts;
        for (int i = 0; i < steps; ++i) {
            tick(dt);
            counts.push_back(system->getParticleCount());
        }
        return counts;
    }
};

TEST_F(ParticleTest, ReadsTheDescriptionAndThePictureBesideIt) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["gravityx"] = 3;
    numbers["gravityy"] = -40;
    numbers["positionType"] = 2;
    numbers["sourcePositionx"] = 160;
    numbers["sourcePositiony"] = 240;
    ParticleSystem* system = addSystem(numbers);
    ASSERT_NE(system, nullptr);

    const ParticleSettings& settings = system->getSettings();
    EXPECT_EQ(settings.maxParticles, 8);
    // The description's duration of -1 is read as forever.
    EXPECT_EQ(system->getDuration(), ParticleSettings::forever);
    EXPECT_EQ(system->getEmitterMode(), ParticleEmitterMode::Gravity);
    EXPECT_EQ(system->getPositionType(), ParticlePositionType::Grouped);
    EXPECT_EQ(system->getGravity(), Point(3, -40));
    EXPECT_FLOAT_EQ(settings.life.value, 1);
    // Derived from the pool and the life: 8 / 1 = 8 a second.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 8);
    EXPECT_EQ(settings.blendFunc, engine::BlendFunc::additive());
    // The source position in the description becomes the position of the node itself.
    EXPECT_EQ(system->getPosition(), Point(160, 240));
    ASSERT_NE(system->getTexture(), nullptr);
    // The width of 8 matches the picture that addSystem() wrote into the same folder as the
    // description.
    EXPECT_EQ(system->getTexture()->getPixelsWide(), 8);
}

TEST_F(ParticleTest, PremultipliedTextureTakesAlphaOnceInTheBlend) {
    ParticleSystem* system = addSystem(steadyEmitter());
    ASSERT_NE(system->getTexture(), nullptr);
    ASSERT_TRUE(system->getTexture()->hasPremultipliedAlpha());
    // The colours in a premultiplied texture already contain alpha, so the source factor becomes
    // one; multiplying by alpha again would darken the particles. The extra parentheses keep the
    // comma between the braces from splitting the macro's arguments.
    EXPECT_EQ(system->getBlendFunc(), (engine::BlendFunc{engine::BlendFunc::one, engine::BlendFunc::one}));
    system->setTexture(nullptr);
    // Without a texture the blend function from the description applies again, so the adjustment
    // must not overwrite it for good.
    EXPECT_EQ(system->getBlendFunc(), engine::BlendFunc::additive());
}

// The first particle is 0.125 s old after its first step and reaches 1 s in the eighth. That step
// has one birth and one retirement, so the count stays at 7 and does not reach 8.
TEST_F(ParticleTest, EmitsAtItsRateAndRetiresParticlesAtTheEndOfTheirLives) {
    ParticleSystem* system = addSystem(steadyEmitter());
    // One birth per eighth of a second; each particle is retired in the step its second runs out.
    EXPECT_EQ(countsOver(system, 10, 0.125f), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 7, 7, 7}));
    EXPECT_TRUE(system->isActive());
}

// The births due add up to 0.5, 1, 1.5 and 2, and the whole part gives the counts. Dropping the
// remainder after a step would mean that nothing is ever born.
TEST_F(ParticleTest, FractionsOfABirthCarryOverToLaterSteps) {
    ParticleSystem* system = addSystem(steadyEmitter());
    // At 8 a second, a sixteenth of a second is half a birth.
    EXPECT_EQ(countsOver(system, 4, 0.0625f), (std::vector<int>{0, 1, 1, 2}));
}

TEST_F(ParticleTest, NeverHoldsMoreThanItsPool) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["maxParticles"] = 4;
    numbers["particleLifespan"] = 0.25;  // a rate of 16 a second
    ParticleSystem* system = addSystem(numbers);
    // At this rate 25 births fall due in a step of 0.25 s, against a pool of 4.
    system->setEmissionRate(100);
    for (int count : countsOver(system, 20, 0.25f)) EXPECT_LE(count, 4);
    system->setTotalParticles(2);
    // The count is read without a tick in between, so a smaller pool has to take effect at once.
    EXPECT_LE(system->getParticleCount(), 2);
}

// A file that asks for a pool of any size gets at most the cap, told once, and the rate it
// implies follows the granted pool, so the first step cannot stall on births.
TEST_F(ParticleTest, APoolBeyondTheCapIsCappedWithOneLogLine) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["maxParticles"] = 50000;
    numbers["particleLifespan"] = 0.001;
    ParticleSystem* system = addSystem(numbers);
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::maxPoolSize);
    // The rate uses the granted pool of 10000 rather than the 50000 asked for, so it is 10 million
    // a second instead of 50 million.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), ParticleSystem::maxPoolSize / 0.001f);
    for (int count : countsOver(system, 3, 1 / 60.0f)) EXPECT_LE(count, ParticleSystem::maxPoolSize);
    // The setter applies the same cap as the loader, so a huge request cannot size the pool.
    system->setTotalParticles(std::numeric_limits<int>::max());
    EXPECT_EQ(system->getTotalParticles(), ParticleSystem::maxPoolSize);
    // One line comes from loading the file and one from setTotalParticles().
    EXPECT_EQ(logLinesWith("more than 10000").size(), 2u);
}

TEST_F(ParticleTest, FiniteDurationStopsEmissionAndTheParticlesLiveOut) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["duration"] = 0.5;
    numbers["particleLifespan"] = 0.5;
    numbers["maxParticles"] = 8;  // a rate of 16 a second: 8 births in the half second
    ParticleSystem* system = addSystem(numbers);

    // Each step has 16 × 0.25 = 4 births. In the second step the first four reach 0.5 s and are
    // retired, so the count is 4 again.
    EXPECT_EQ(countsOver(system, 2, 0.25f), (std::vector<int>{4, 4}));
    // Inactive means that emission has ended; four particles are still alive here. The system is
    // finished once they are gone too.
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(countsOver(system, 2, 0.25f), (std::vector<int>{0, 0}));
    EXPECT_TRUE(system->isFinished());
    // Without auto-remove the finished system stays where it is.
    EXPECT_EQ(system->getParent(), scene);
}

TEST_F(ParticleTest, TheStepThatCrossesTheDurationEmitsOnlyUpToIt) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["duration"] = 0.25;
    numbers["maxParticles"] = 16;
    // The life is longer than the single 1 s step, so the births are still there to be counted.
    numbers["particleLifespan"] = 2;  // still a rate of 8 a second
    ParticleSystem* system = addSystem(numbers);
    // One long step runs past the 0.25 s duration. Emitting for the whole step would give 8
    // particles instead of 2.
    tick(1.0f);
    // 8 a second for a quarter of a second, not for the whole step.
    EXPECT_EQ(system->getParticleCount(), 2);
    EXPECT_FALSE(system->isActive());
}

// Steps such as 1/60 or 0.1 are rounded in binary, so their sum need not equal the duration
// exactly. The system must still stop on the tick where the duration is nominally reached, not one
// earlier or later.
TEST_F(ParticleTest, AFiniteDurationEndsOnTheTickItIsReached) {
    struct Case {
        double duration;
        float dt;
        int ticks;
    };
    const Case cases[] = {{1.0, 1.0f / 60, 60}, {0.3, 0.1f, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s at " << c.dt);
        std::map<std::string, double> numbers = steadyEmitter();
        numbers["duration"] = c.duration;
        ParticleSystem* system = addSystem(numbers);
        // Stops one tick short of the end, where the system must still be active.
        ticks(c.ticks - 1, c.dt);
        EXPECT_TRUE(system->isActive());
        tick(c.dt);
        EXPECT_FALSE(system->isActive());
        // Leaves the scene without a running system before the next case starts.
        system->removeFromParent();
    }
}

TEST_F(ParticleTest, AutoRemoveTakesAFinishedSystemOffItsParent) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["duration"] = 0.25;
    numbers["maxParticles"] = 6;
    numbers["particleLifespan"] = 0.75;  // 8 a second: 2 births, then 0.75 s of life
    ParticleSystem* system = addSystem(numbers);
    system->setAutoRemoveOnFinish(true);
    // The scene may hold the last other reference. Without this one the system could be destroyed
    // on removal, and the getParent() call below would read a dead object.
    engine::Retained<ParticleSystem> keep(system);

    // Emission ends in this tick with two particles aged 0.25 s. They reach 0.5 s in the second
    // tick and 0.75 s in the third, which retires them and removes the system.
    tick(0.25f);
    EXPECT_EQ(system->getParent(), scene);
    tick(0.25f);
    EXPECT_EQ(system->getParent(), scene) << "the last particles are still alive";
    tick(0.25f);
    EXPECT_EQ(system->getParent(), nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, ForeverKeepsEmitting) {
    ParticleSystem* system = addSystem(steadyEmitter());
    // Auto-remove is on, so a system that wrongly finished within these 400 × 0.25 = 100 seconds
    // would lose its parent.
    system->setAutoRemoveOnFinish(true);
    ticks(400, 0.25f);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParent(), scene);
}

TEST_F(ParticleTest, StopAndResetTheSystem) {
    ParticleSystem* system = addSystem(steadyEmitter());
    ticks(4, 0.125f);
    system->stopSystem();
    ticks(4, 0.125f);
    EXPECT_FALSE(system->isActive());
    // Four particles were alive at the stop, the oldest 0.5 s old. Another 0.5 s retires that one,
    // and the other three are at most 0.875 s old.
    EXPECT_EQ(system->getParticleCount(), 3);
    system->resetSystem();
    // A reset drops the living particles at once and starts emission again, as the birth in the
    // next tick shows.
    EXPECT_EQ(system->getParticleCount(), 0);
    tick(0.125f);
    EXPECT_EQ(system->getParticleCount(), 1);
}

TEST_F(ParticleTest, StepsOnlyInARunningScene) {
    writePicture("particles/spark.png", 8, 8);
    writeText("particles/effect.plist", particleDescription(steadyEmitter()));
    // With no parent to hold it, the system needs this reference to survive the ticks before it is
    // added.
    engine::Retained<ParticleSystem> loose(ParticleSystem::create("particles/effect.plist"));
    ticks(4, 0.25f);
    EXPECT_EQ(loose->getParticleCount(), 0);
    scene->addChild(loose.get());
    tick(0.25f);
    // One tick gives 8 × 0.25 = 2 births. The second spent outside the scene is not made up for.
    EXPECT_EQ(loose->getParticleCount(), 2);
}

TEST_F(ParticleTest, GravityPullsTheParticles) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["gravityy"] = -100;
    numbers["particleLifespan"] = 10;
    numbers["maxParticles"] = 1;
    ParticleSystem* system = addSystem(numbers);
    // The derived rate would be 1 / 10 = 0.1 a second, so no particle would be born within the
    // test. At 4 a second the first tick brings one, which fills the pool.
    system->setEmissionRate(4);
    ticks(4, 0.25f);
    // The speeds are -25, -50, -75 and -100, and the moves -6.25, -12.5, -18.75 and -25 add up to
    // -62.5. Moving before updating the speed would give -37.5.
    ASSERT_EQ(system->getParticleCount(), 1);
    // Each step the speed gains g × dt, then the particle moves by the new speed × dt.
    EXPECT_EQ(system->getParticles()[0].position, Point(0, -62.5f));
}

TEST_F(ParticleTest, RadiusModeCirclesTheEmitter) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["emitterType"] = 1;
    numbers["maxRadius"] = 100;
    numbers["minRadius"] = 0;
    numbers["rotatePerSecond"] = 90;
    numbers["angle"] = 0;
    numbers["maxParticles"] = 1;
    ParticleSystem* system = addSystem(numbers);
    // The derived rate of 1 a second would give no birth in half a second. At 4 a second the
    // particle is born in the first tick and takes part in both steps.
    system->setEmissionRate(4);
    ticks(2, 0.25f);
    ASSERT_EQ(system->getParticleCount(), 1);
    // Half a second: the radius has shrunk to 50 and the particle turned 45 degrees.
    const engine::Particle& particle = system->getParticles()[0];
    EXPECT_NEAR(particle.radius, 50, 1e-3);
    // At 45 degrees both coordinates are 50 × √0.5, about 35.36.
    EXPECT_TRUE(particle.position.near(Point(50 * std::sqrt(0.5f), 50 * std::sqrt(0.5f)), 1e-3f)) << particle.position;
}

struct PositionTypeCase {
    const char* name;
    ParticlePositionType type;
    // Where the particle is drawn in the emitter's space once the emitter moved by (10, 0) and
    // its parent by (0, 20).
    Point drawnAt;
};

class ParticlePositionTypeTest : public ParticleTest, public ::testing::WithParamInterface<PositionTypeCase> {};

TEST_P(ParticlePositionTypeTest, DecidesWhatParticlesFollow) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["maxParticles"] = 1;
    numbers["particleLifespan"] = 10;
    ParticleSystem* system = addSystem(numbers);
    engine::Node* holder = engine::Node::create();
    scene->addChild(holder);
    // The extra reference keeps the system alive between its two parents. Passing false detaches
    // it without cleanup, as it is to go on running under the holder.
    system->retain();
    system->removeFromParentAndCleanup(false);
    holder->addChild(system);
    system->release();
    system->setPositionType(GetParam().type);
    system->setEmissionRate(4);
    system->setPosition(100, 100);
    // The particle is born while the emitter stands at (100, 100), and with speed 0 it stays where
    // it was born.
    tick(0.25f);
    ASSERT_EQ(system->getParticleCount(), 1);

    // Nothing is ticked after these moves, so getQuads() itself must take the new positions into
    // account.
    system->setPosition(110, 100);
    holder->setPosition(0, 20);
    engine::SpriteQuad quad = system->getQuads()[0];
    // The middle of the quad does not depend on the particle's size.
    Point middle = (quad.bottomLeft.position + quad.topRight.position) / 2;
    EXPECT_TRUE(middle.near(GetParam().drawnAt, 1e-3f)) << middle;
}

// Emitter and parent together move by (10, 20). A free particle stays behind both and appears at
// (-10, -20). A relative one follows the parent but not the emitter, giving (-10, 0). A grouped
// one follows both and stays at (0, 0).
INSTANTIATE_TEST_SUITE_P(Types, ParticlePositionTypeTest,
                         ::testing::Values(PositionTypeCase{"free", ParticlePositionType::Free, {-10, -20}},
                                           PositionTypeCase{"relative", ParticlePositionType::Relative, {-10, 0}},
                                           PositionTypeCase{"grouped", ParticlePositionType::Grouped, {0, 0}}),
                         [](const ::testing::TestParamInfo<PositionTypeCase>& info) { return info.param.name; });

TEST_F(ParticleTest, QuadsCarryTheParticlesSizeAndColour) {
    ParticleSystem* system = addSystem(steadyEmitter());
    system->setPositionType(ParticlePositionType::Grouped);
    tick(0.125f);
    ASSERT_EQ(system->getParticleCount(), 1);
    engine::SpriteQuad quad = system->getQuads()[0];
    // An eighth into its life the size went from 4 towards 2 and alpha from 1 towards 0.
    EXPECT_NEAR(quad.topRight.position.x - quad.bottomLeft.position.x, 3.75f, 1e-4);
    // Alpha is 1 - 0.125 = 0.875, and 0.875 × 255 = 223.1 is stored as 223.
    EXPECT_EQ(quad.bottomLeft.colour.a, 223);
    // The quad shows the whole picture, with v growing downwards from the top edge.
    EXPECT_EQ(quad.topLeft.u, 0);
    EXPECT_EQ(quad.topLeft.v, 0);
    EXPECT_EQ(quad.bottomRight.u, 1);
    EXPECT_EQ(quad.bottomRight.v, 1);
}

TEST_F(ParticleTest, TheSameSeedGivesTheSameParticles) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["speed"] = 50;
    numbers["speedVariance"] = 30;
    numbers["angleVariance"] = 180;
    numbers["particleLifespanVariance"] = 0.5;
    auto run = [&] {
        // The seed is set before the system is created, so whatever is drawn during creation or
        // emission starts from the same state.
        engine::seedSharedRandom(99);
        ParticleSystem* system = addSystem(numbers);
        ticks(6, 0.125f);
        std::vector<Point> positions;
        for (const engine::Particle& p : system->getParticles()) positions.push_back(p.position);
        // A system left in the scene would go on drawing from the shared generator during the
        // second run and change its numbers.
        system->removeFromParent();
        return positions;
    };
    std::vector<Point> first = run();
    // Two empty lists would also be equal, so the first run has to have produced particles.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(), first);
}

TEST_F(ParticleTest, MissingDescriptionGivesNullAndALogLine) {
    EXPECT_EQ(ParticleSystem::create("particles/none.plist"), nullptr);
    EXPECT_FALSE(logLinesWith("particles/none.plist").empty());
}

TEST_F(ParticleTest, DescriptionThatIsNoDictionaryGivesNull) {
    // The text is a well-formed property list, but its root is an array, so it holds no keys to
    // read settings from.
    writeText("particles/list.plist", "<plist><array><real>1</real></array></plist>");
    EXPECT_EQ(ParticleSystem::create("particles/list.plist"), nullptr);
    EXPECT_EQ(logLinesWith("no particle description").size(), 1u);
}

// A missing picture is not fatal, unlike a missing description: the system is created, logs the
// picture once and still emits 8 × 0.125 = 1 particle.
TEST_F(ParticleTest, MissingPictureLeavesARunningSystemWithoutTexture) {
    writeText("particles/bare.plist", particleDescription(steadyEmitter(), "absent.png"));
    ParticleSystem* system = ParticleSystem::create("particles/bare.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
    EXPECT_EQ(logLinesWith("absent.png").size(), 1u);
    scene->addChild(system);
    tick(0.125f);
    EXPECT_EQ(system->getParticleCount(), 1);
}

TEST_F(ParticleTest, ZeroLifeEmitsNothingRatherThanDividingByZero) {
    std::map<std::string, double> numbers = steadyEmitter();
    numbers["particleLifespan"] = 0;
    ParticleSystem* system = addSystem(numbers);
    // The derived rate would be 8 / 0. It is set to zero, so the carried fraction of a birth stays
    // finite too.
    EXPECT_EQ(system->getEmissionRate(), 0);
    ticks(4, 0.25f);
    EXPECT_EQ(system->getParticleCount(), 0);
}

}  // namespace
}  // namespace ui_test
