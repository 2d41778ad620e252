/*
 * Fills a test folder with generated pictures for the mini-games and runs a game inside its host
 * scene. SetUp builds on the base fixture, then adds the games' own folders to the search paths
 * and writes their files there. A test makes a game, hands it to host, steps time forward, and at
 * the end lets expectPaid compare the score panel, the coin total and the saved best score with
 * the points it expects.
 */
#include "minigames/HostedGameFixture.h"

#include <string>

#include "engine/fs/FileUtility.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/GameData.h"
#include "minigames/CMiniGame.h"
#include "minigames/CScorePanel.h"
#include "support/PictureFixtures.h"

namespace minigame_test {

namespace {

// Both bounds are included: first 2 and last 25 write 24 files, numbered 2 to 25, all of one size.
void writeNumbered(const std::string& folder, const std::string& prefix, int first, int last, engine::Size size) {
    for (int number = first; number <= last; ++number)
        testing_support::writePng(folder, prefix + std::to_string(number) + ".png", static_cast<int>(size.width),
                                  static_cast<int>(size.height));
}

}  // namespace

void HostedGameFixture::SetUp() {
    MiniGameFixture::SetUp();
    runScene();
    engine::FileUtility* files = engine::FileUtility::getInstance();
    // These folders are added after the base SetUp, because that one sets the whole list of search
    // paths.
    for (const char* gameFolder : {"BirdFly", "CardMemory", "FindDifferences", "Sorting"})
        files->addSearchPath(folder.path() + "minigame/" + gameFolder + "/");
    writeGameAssets();
}

void HostedGameFixture::writeGameAssets() {
    using testing_support::writePng;
    const std::string root = folder.path() + "minigame/";

    const std::string find = root + "FindDifferences/";
    writeNumbered(find, "x_ic_", 2, 25, kFindItemSize);
    writePng(find, "x_pic_2.png", 80, 80);
    writePng(find, "x_pic_3.png", 81, 81);

    const std::string cards = root + "CardMemory/";
    writePng(cards, "x_bg_5.png", static_cast<int>(kCardSize.width), static_cast<int>(kCardSize.height));
    writePng(cards, "x_bg_4.png", static_cast<int>(kCardSize.width), static_cast<int>(kCardSize.height));
    writeNumbered(cards, "x_game2ic_", 1, 16, {100, 100});

    const std::string sorting = root + "Sorting/";
    writePng(sorting, "x_pic_10.png", 300, 40);
    writePng(sorting, "x_ic_27.png", static_cast<int>(kBoxSize.width), static_cast<int>(kBoxSize.height));
    writeNumbered(sorting, "x_game3ic_", 1, 8, kSortItemSize);

    const std::string bird = root + "BirdFly/";
    writePng(bird, "xyx_bg_1.png", 720, 1280);
    writeNumbered(bird, "bird_", 1, 5, {80, 60});
    writePng(bird, "x_ic_28.png", 200, 100);
    writeNumbered(bird, "x_ic_", 29, 32, kBirdItemSize);
    writeNumbered(bird, "x_t_", 28, 30, {100, 40});

    for (int picture = 1; picture <= 5; ++picture)
        testing_support::writeJpeg(root + "common/", "temp" + std::to_string(picture) + ".jpg", kPuzzlePictureSide,
                                   kPuzzlePictureSide);
    writePng(root + "common/", "ball.png", static_cast<int>(kBallSize.width), static_cast<int>(kBallSize.height));
    folder.write("minigame/music/tileDrop.wav", "RIFF");
}

CLittleGameScene* HostedGameFixture::host(CMiniGame* game) {
    auto* scene = new CLittleGameScene();
    engine::autoreleasedIfInitialised(scene, scene->init());
    // The scene gets its game before it is pushed, so the game is in place when the scene enters.
    scene->setGame(game);
    director()->pushScene(scene);
    // A step of zero seconds lets the pushed scene enter without using up any of the countdown.
    tick(0);
    return scene;
}

// Looks at direct children only and returns the first panel found; a panel nested deeper is not
// seen.
CScorePanel* HostedGameFixture::panelOf(engine::Node* scene) {
    for (engine::Node* child : scene->getChildren())
        if (auto* panel = dynamic_cast<CScorePanel*>(child)) return panel;
    return nullptr;
}

void HostedGameFixture::expectPaid(CLittleGameScene* scene, int score, int coinsBefore) {
    CScorePanel* panel = panelOf(scene);
    // A failed ASSERT leaves this helper only, so the calling test goes on after it.
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getScoreLabel()->getString(), std::to_string(score));
    // At 4 coins a point, a score of 60 must show 240 and raise the coin total by 240.
    EXPECT_EQ(panel->getCoinLabel()->getString(), std::to_string(score * 4));
    EXPECT_EQ(GameData::getInstance()->getCoinNum(), coinsBefore + score * 4);
    // The key holds the game's tag, so tag 1 gives littlegame_1_best.
    const std::string bestKey = "littlegame_" + std::to_string(scene->getGame()->getTag()) + "_best";
    EXPECT_EQ(engine::SettingsStore::getInstance()->getIntegerForKey(bestKey, 0), score);
}

}  // namespace minigame_test
