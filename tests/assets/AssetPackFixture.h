#pragma once

#include <string>

#include "AssetIndex.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "foundation/GameApplication.h"
#include "guilib/Classes/gui/brxDataDecode.h"
#include "support/EngineFixture.h"

namespace asset_tests {

// The generated pack as the launch sequence sets it up: the pack as resource root, the game's
// search paths, and the decode routine enabled for pictures.
class AssetPackFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtility* files = engine::FileUtility::getInstance();
        files->setResourceRoot(assetPackFolder());
        files->setSearchPaths({assetPackFolder()});
        for (const char* folder : GameApplication::kSearchFolders) files->addSearchPath(folder);
        files->setDataDecodeFunction(brx_DataDecodeFun);
        files->enableDataDecode("png", GameApplication::assetDecodeKey());
        files->enableDataDecode("jpg", GameApplication::assetDecodeKey());
    }
    void TearDown() override {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtility::destroyInstance();
        EngineFixture::TearDown();
    }

    // A picture of the pack, restored through the decode routine.
    static engine::Image decodedPicture(const std::string& path) {
        engine::Image image;
        image.initWithImageData(engine::FileUtility::getInstance()->getDataFromFile(path));
        return image;
    }

    // The texture picture beside a sheet's ".plist".
    static std::string textureOf(const std::string& sheet) { return sheet.substr(0, sheet.size() - 6) + ".png"; }
};

}  // namespace asset_tests
