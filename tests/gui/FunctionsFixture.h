#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Language.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"
#include "support/GameScreenFixture.h"
#include "support/PictureFixtures.h"

namespace testing_support {

// The world of the layout, sprite, label and sound functions: the game's screen fixture on a
// 720 × 1280 window with the bundled assets after the temporary folder on the search paths (for
// the default font), the environment's language, and the UI library's defaults as they were
// before the test.
class FunctionsFixture : public GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        engine::FileUtility::getInstance()->addSearchPath(std::string(CAKE_SOURCE_DIR) + "/assets/");
        engine::resetCurrentLanguage();
        savedDefaults.emplace(*brxUiGlobalData::getInstance());
    }

    void TearDown() override {
        *brxUiGlobalData::getInstance() = *savedDefaults;
        GameScreenFixture::TearDown();
        engine::resetCurrentLanguage();
    }

    // Writes an opaque PNG into the temporary folder; returns its full path.
    std::string picture(const std::string& name, int width, int height) const {
        return writePng(folder.path(), name, width, height);
    }
    // Writes a sprite sheet of frames of the given names and sizes and loads it into the
    // sprite-frame cache; returns the sheet's full path.
    std::string loadSheet(const std::string& base, const std::vector<std::pair<std::string, engine::Size>>& frames) {
        const std::string sheet = writeSheet(folder.path(), base, framesInRow(frames));
        EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
        return sheet;
    }
    // Held apart from the instance: making a set of defaults touches the store and the audio engine.
    std::optional<brxUiGlobalData> savedDefaults;
};

}  // namespace testing_support
