#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"
#include "foundation/GameData.h"
#include "support/TempFolder.h"

namespace game_data_test {

// Each test starts as a first start of the game: a fresh settings file in its own temporary
// folder, and no game data made yet.
class GameDataTest : public ::testing::Test {
protected:
    void SetUp() override { restart(); }

    void TearDown() override {
        GameData::destroyInstance();
        engine::SettingsStore::setInstanceFile("");
    }

    // What a restart of the game does: the settings file is closed and opened again, and the
    // game data is made anew from it on the next use.
    void restart() {
        GameData::destroyInstance();
        engine::SettingsStore::setInstanceFile(folder.file("settings.sqlite"));
    }

    GameData* data() const { return GameData::getInstance(); }
    engine::SettingsStore* settings() const { return engine::SettingsStore::getInstance(); }

    // True when nothing at all is stored under the key (a stored bool or int reads as 0 or 1).
    bool isAbsent(const std::string& key) const { return settings()->getIntegerForKey(key, -7) == -7; }

    testing_support::TempFolder folder;
};

// Counts the posts of one notification for as long as it lives.
class NotificationCounter {
public:
    explicit NotificationCounter(const std::string& name) : name_(name) {
        engine::NotificationCentre::getInstance().addObserver(
            &target_,
            [this](engine::RefCounted* object) {
                ++count;
                if (object) ++postsWithObject;
            },
            name_);
    }
    ~NotificationCounter() { engine::NotificationCentre::getInstance().removeObserver(&target_, name_); }
    NotificationCounter(const NotificationCounter&) = delete;
    NotificationCounter& operator=(const NotificationCounter&) = delete;

    int count = 0;
    // Posts that carried an object; the game data's own posts carry none.
    int postsWithObject = 0;

private:
    std::string name_;
    engine::RefCounted target_;
};

}  // namespace game_data_test
