/*
 * Covers the base helpers: reference counting, log sinks, random seeding, locale mapping and the
 * geometry printers. The groups don't depend on each other, but the log, random and language tests
 * change state shared by the whole process. They therefore set up what they need themselves, and
 * the sinks and the language override are put back afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "engine/base/Geometry.h"
#include "engine/base/Language.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/RefCounted.h"
#include "engine/base/ReleasePool.h"

namespace {

// Reports its own destruction through a flag outside the object, since a deleted object can't be
// asked. The flag has to outlive the object.
class Counted : public engine::RefCounted {
public:
    explicit Counted(bool* destroyed) : destroyed_(destroyed) {}
    ~Counted() override { *destroyed_ = true; }

private:
    bool* destroyed_;
};

TEST(RefCountedTest, AutoreleaseDropsTheCreatorsReferenceAtTheDrain) {
    bool destroyed = false;
    auto* object = new Counted(&destroyed);
    // The count is 1 after new, 2 after the retain below and 1 again once the drain has taken the
    // creator's reference.
    object->autorelease();
    object->retain();
    engine::ReleasePool::instance().drain();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(object->referenceCount(), 1u);
    object->release();
    EXPECT_TRUE(destroyed);
}

TEST(RefCountedTest, RetainedHandleAndAssignKeepOwnershipStraight) {
    bool first = false, second = false;
    {
        engine::Retained<Counted> handle(new Counted(&first));
        handle.get()->release();  // the handle is now the only owner
        // The assignment drops the handle's reference to the first object, its last one, so that
        // object is destroyed at once. The new object starts with two references: the creator's
        // and the handle's.
        handle = new Counted(&second);
        EXPECT_TRUE(first);
        handle.get()->release();
        EXPECT_FALSE(second);
    }
    // Leaving the block destroyed the handle and with it the last reference.
    EXPECT_TRUE(second);
}

TEST(LogTest, SinksCaptureFormattedLines) {
    std::vector<std::string> lines;
    std::vector<std::string> android;
    engine::setLogSink([&](const std::string& line) { lines.push_back(line); });
    engine::setAndroidLogSink([&](engine::LogPriority p, const std::string& tag, const std::string& line) {
        android.push_back(std::to_string(static_cast<int>(p)) + "/" + tag + ":" + line);
    });
    engine::log("HttpError:%s", "timeout");
    engine::androidLog(engine::LogPriority::Debug, "main", "%s", "start");
    // An empty function removes the sink. Both lambdas refer to vectors local to this test, so
    // they must not stay installed after it.
    engine::setLogSink({});
    engine::setAndroidLogSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"HttpError:timeout"}));
    // The 3 is the numeric value of Debug, the same as Android's own debug priority.
    EXPECT_EQ(android, (std::vector<std::string>{"3/main:start"}));
}

TEST(RandomTest, SeededSharedEngineRepeats) {
    engine::seedSharedRandom(42);
    std::vector<int> first;
    for (int i = 0; i < 5; ++i) first.push_back(engine::randomInt(0, 1000));
    engine::seedSharedRandom(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(engine::randomInt(0, 1000), first[static_cast<std::size_t>(i)]);
    engine::seedSharedRandom(5489);
    // sharedRandom() returns the generator itself, and the second pair of parentheses draws one
    // raw value from it.
    EXPECT_EQ(engine::sharedRandom()(), 3499211612u);  // the standard twister's first output
}

TEST(RandomTest, OneSeedFixesEveryGenerator) {
    // Puts the clock seed at index 0, the shared engine's output at index 1 and four lrand48
    // values after them. A braced list is evaluated from left to right, so the order of the draws
    // is fixed.
    auto draws = [] {
        std::vector<long> values{static_cast<long>(engine::clockSeed()), static_cast<long>(engine::sharedRandom()())};
        for (int i = 0; i < 4; ++i) values.push_back(lrand48());
        return values;
    };
    engine::seedEveryGenerator(2027);
    const std::vector<long> first = draws();
    EXPECT_EQ(first[0], 2027);
    engine::seedEveryGenerator(2027);
    EXPECT_EQ(draws(), first);
    // Index 2 is the first lrand48 value, so seeding by hand with the same number must reproduce
    // it. This shows that the common seed reaches srand48 unchanged.
    srand48(2027);
    EXPECT_EQ(lrand48(), first[2]);
}

TEST(LanguageTest, LocalesMapToLanguagesAndOverridesWin) {
    struct Case {
        const char* locale;
        engine::Language language;
    };
    // Region and encoding suffixes don't alter the result, a bare language code works too, and an
    // unknown or empty locale falls back to English.
    const Case cases[] = {{"zh_CN.UTF-8", engine::Language::Chinese},
                          {"en_GB", engine::Language::English},
                          {"es", engine::Language::Spanish},
                          {"ru_RU.KOI8-R", engine::Language::Russian},
                          {"ja_JP", engine::Language::Japanese},
                          {"pt_BR", engine::Language::Portuguese},
                          {"vi_VN", engine::Language::Vietnamese},
                          {"xx_YY", engine::Language::English},
                          {"", engine::Language::English}};
    for (const Case& c : cases) EXPECT_EQ(engine::languageFromLocale(c.locale), c.language) << c.locale;
    engine::setCurrentLanguage(engine::Language::Chinese);
    EXPECT_EQ(engine::currentLanguage(), engine::Language::Chinese);
    // The override is shared by the whole process, so it is dropped before other tests run.
    engine::resetCurrentLanguage();
    EXPECT_STREQ(engine::languageCode(engine::Language::Chinese), "zh");
}

TEST(GeometryTest, PrintersReadWell) {
    std::ostringstream out;
    out << engine::Point(1, 2) << " " << engine::Rect(0, 0, 3, 4) << " " << engine::Colour3(1, 2, 3);
    EXPECT_EQ(out.str(), "(1, 2) {(0, 0) [3 x 4]} rgb(1, 2, 3)");
}

}  // namespace
