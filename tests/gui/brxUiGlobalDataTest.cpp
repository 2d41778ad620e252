/*
 * Checks the settings object that label creation takes its defaults from, and what building one
 * does besides filling in fields. The constructor looks for the bundled font file, reads the
 * stored sound switch and sets both volumes from it, so tests build fresh objects to see a given
 * state take effect. Label tests go through the shared instance instead, as that is the one
 * brx_CreateLabel uses.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioEngine.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/TrueTypeLabel.h"
#include "gui/FunctionsFixture.h"
#include "guilib/Classes/gui/brxLabelFunctions.h"

namespace {

using engine::AudioEngine;
using engine::SettingsStore;

class brxUiGlobalDataTest : public testing_support::FunctionsFixture {};

TEST_F(brxUiGlobalDataTest, StartsWithTheLibraryDefaults) {
    const brxUiGlobalData defaults;
    EXPECT_EQ(defaults.fontSize, 30);
    EXPECT_EQ(defaults.textColor, engine::Colour3(0, 0, 0));
    EXPECT_EQ(defaults.soundSuffix, ".wav");
    EXPECT_EQ(defaults.layoutScaleX, 1.0f);
    EXPECT_EQ(defaults.layoutScaleY, 1.0f);
    EXPECT_EQ(defaults.bitmapFontSize, 30);
}

// The file is looked for during construction, so the object made before the write falls back to
// DengXian and the one made after it finds the file. The plain text written there shows that
// existence is all that counts.
TEST_F(brxUiGlobalDataTest, UsesTheBundledFontOnlyWhenItsFileExists) {
    EXPECT_EQ(brxUiGlobalData().fontName, "DengXian");
    folder.write("fonts/jianti.ttf", "not checked here");
    EXPECT_EQ(brxUiGlobalData().fontName, "fonts/jianti.ttf");
}

// The shared instance may still carry earlier changes, so a freshly built object is copied over it
// first.
TEST_F(brxUiGlobalDataTest, WithoutTheBundledFontEveryLabelUsesTheSystemFont) {
    *brxUiGlobalData::getInstance() = brxUiGlobalData();
    auto* label = dynamic_cast<engine::TrueTypeLabel*>(brx_CreateLabel("hello"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getFontName(), "DengXian");
}

TEST_F(brxUiGlobalDataTest, StoredSoundSwitchSetsBothVolumesAndIsWrittenBack) {
    struct Case {
        const char* what;
        bool stored;
        bool present;
        float volume;
    };
    const Case cases[] = {
        {"no switch stored yet counts as on", false, false, 1.0f},
        {"switched on", true, true, 1.0f},
        {"switched off", false, true, 0.0f},
    };
    for (const Case& c : cases) {
        SettingsStore* store = SettingsStore::getInstance();
        store->deleteValueForKey("enableMusic");
        if (c.present) store->setBoolForKey("enableMusic", c.stored);
        // Half volume is neither possible result, so a volume the constructor left alone would
        // fail.
        AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
        AudioEngine::getInstance()->setEffectsVolume(0.5f);

        const brxUiGlobalData defaults;

        EXPECT_EQ(AudioEngine::getInstance()->getBackgroundMusicVolume(), c.volume) << c.what;
        EXPECT_EQ(AudioEngine::getInstance()->getEffectsVolume(), c.volume) << c.what;
        // The key exists afterwards, holding what was read.
        EXPECT_EQ(store->getBoolForKey("enableMusic", false), c.volume > 0) << c.what;
        // Asked with both fallbacks, since a missing key would return the fallback and fail one of
        // the two.
        EXPECT_EQ(store->getBoolForKey("enableMusic", true), c.volume > 0) << c.what;
    }
}

TEST_F(brxUiGlobalDataTest, ChangedDefaultsApplyToEveryLaterLabel) {
    // What the message box does when it is made: white, 25 points, never restored.
    brxUiGlobalData* defaults = brxUiGlobalData::getInstance();
    defaults->textColor = engine::Colour3(255, 255, 255);
    defaults->fontSize = 25;
    for (const char* text : {"first", "second"}) {
        auto* label = dynamic_cast<engine::TrueTypeLabel*>(brx_CreateLabel(text));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getFontSize(), 25) << text;
        EXPECT_EQ(label->getTextColour(), engine::Colour4(255, 255, 255, 255)) << text;
    }
}

TEST_F(brxUiGlobalDataTest, IsOneInstanceForTheProcess) {
    EXPECT_EQ(brxUiGlobalData::getInstance(), brxUiGlobalData::getInstance());
}

}  // namespace
