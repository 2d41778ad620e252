#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Scene.h"
#include "support/GameScreenFixture.h"
#include "support/PictureFixtures.h"

namespace screen_test {

// The game's screen fixture (a fresh director, caches and settings file per test, a temporary
// folder as the only search path, the recording audio backend) with a running scene.
class ScreenFixture : public testing_support::GameScreenFixture {
protected:
    void SetUp() override {
        GameScreenFixture::SetUp();
        scene = runScene();
    }

    // Writes an opaque PNG into the search folder; returns its name there.
    std::string writePicture(const std::string& name, int width, int height) const {
        testing_support::writePng(folder.path(), name, width, height);
        return name;
    }

    engine::Scene* scene = nullptr;
};

}  // namespace screen_test
