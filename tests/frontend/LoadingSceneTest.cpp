/*
 * Runs the intro scene frame by frame and checks how it reaches the home screen. The scene queues
 * its pictures and shows a white layer, puts the video into that layer on the next frame, and
 * leaves when the video ends, fails or overruns its length. Tests that need a playing video write
 * the clip before openIntro and are skipped without ffmpeg; with no clip the intro is over within
 * three frames. Log lines, host calls and music starts show that leaving happens once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "FrontendFixture.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/media/VideoPlayer.h"
#include "engine/scene/Layer.h"
#include "foundation/AssetPipeline.h"
#include "foundation/Audio.h"
#include "frontend/HomeScene.h"
#include "frontend/LoadingScene.h"
#include "guilib/Classes/gui/brxDataDecode.h"

using engine::Node;
using engine::Point;
using engine::Size;
using engine::VideoPlayer;

namespace frontend_test {
namespace {

// The length of the clip the tests play as the intro.
constexpr float kClipSeconds = 0.5f;

// `intro` may be compared after the home screen has taken over, as onIntro does, but containLayer
// and player dereference it and belong to the time before.
class LoadingSceneTest : public FrontendFixture {
protected:
    void SetUp() override {
        // The base set-up goes first because it prepares `folder`. The short tone is then stored
        // under the name of the game music, so that starting the music finds a real file.
        FrontendFixture::SetUp();
        std::ifstream tone(CAKE_SOURCE_DIR "/tests/engine/audio/data/tone.mp3", std::ios::binary);
        folder.write("audio/game.mp3", std::string(std::istreambuf_iterator<char>(tone), {}));
    }

    bool writeIntroVideo() const { return frontend_test::writeIntroVideo(folder); }

    // The loading scene as the launch builds it, run as the first scene.
    LoadingScene* openIntro() {
        intro = new LoadingScene();
        intro->init();
        intro->autorelease();
        director()->runWithScene(intro);
        return intro;
    }

    Node* containLayer() const { return intro->getChildByName(LoadingScene::containLayerName); }
    VideoPlayer* player() const {
        Node* layer = containLayer();
        // Null covers both a removed white layer and one without a video yet. The empty check is
        // needed because front() on an empty list is undefined.
        if (!layer || layer->getChildren().empty()) return nullptr;
        return dynamic_cast<VideoPlayer*>(layer->getChildren().front());
    }
    bool onIntro() const { return director()->getRunningScene() == intro; }
    std::vector<std::string> musicStarted() const {
        std::vector<std::string> files;
        for (const engine::AudioCall& call : audio->callsOf("startMusic")) files.push_back(call.file);
        return files;
    }

    LoadingScene* intro = nullptr;
};

TEST_F(LoadingSceneTest, TheIntroQueuesThePicturesAndShowsAWhiteLayerBeforeTheVideo) {
    // The pictures must be on disk before the scene is built, as init queues their loading.
    for (const char* picture : LoadingScene::backgroundPictures)
        testing_support::writePng(folder.path(), picture, 8, 8);
    openIntro();
    EXPECT_TRUE(logged("LoadingScene::init()"));
    auto* white = dynamic_cast<engine::ColourLayer*>(containLayer());
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getFillColour(), engine::Colour4(255, 255, 255, 255));
    EXPECT_EQ(white->getContentSize(), Size(720, 1280));
    EXPECT_EQ(player(), nullptr) << "the video comes at the next frame";

    // Waiting covers the background work only. The tick afterwards lets the main thread take the
    // finished pictures into the cache.
    ASSERT_TRUE(engine::TextureCache::getInstance()->waitForAsyncLoads(std::chrono::seconds(10)));
    tick();
    for (const char* picture : LoadingScene::backgroundPictures)
        EXPECT_NE(engine::TextureCache::getInstance()->getTextureForKey(picture), nullptr) << picture;
}

TEST_F(LoadingSceneTest, TheBackgroundLoadsRestoreScrambledPictures) {
    engine::FileUtility* files = engine::FileUtility::getInstance();
    // The decoder and its key are registered before openIntro, so they are in force when the
    // background loads read the files.
    files->setDataDecodeFunction(brx_DataDecodeFun);
    files->enableDataDecode("png", AssetPipeline::kScrambleKey);
    for (const char* picture : LoadingScene::backgroundPictures) {
        // Writes a valid picture, reads its bytes back and overwrites the file with the scrambled
        // form. The unequal sides, 12 by 6, make the size check below notice swapped or garbled
        // dimensions.
        const std::string plain = folder.read(testing_support::writePng(folder.path(), picture, 12, 6));
        folder.write(picture, brx_ScrambleData(plain, AssetPipeline::kScrambleKey));
    }
    openIntro();
    ASSERT_TRUE(engine::TextureCache::getInstance()->waitForAsyncLoads(std::chrono::seconds(10)));
    tick();
    for (const char* picture : LoadingScene::backgroundPictures) {
        engine::Texture* texture = engine::TextureCache::getInstance()->getTextureForKey(picture);
        ASSERT_NE(texture, nullptr) << picture;
        EXPECT_EQ(texture->getContentSize(), Size(12, 6)) << picture;
    }
}

TEST_F(LoadingSceneTest, TheVideoPlaysInABandAcrossTheWindowAndLeadsHomeWhenItEnds) {
    if (!writeIntroVideo()) GTEST_SKIP() << "the ffmpeg tool is not installed";
    openIntro();
    tick();
    VideoPlayer* video = player();
    ASSERT_NE(video, nullptr);
    // The band takes the full width of 720, and its height of 405 is 720 * 9 / 16.
    EXPECT_EQ(video->getContentSize(), Size(720, 405));
    EXPECT_EQ(video->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(video->getPosition(), Point(360, 640));
    EXPECT_FALSE(video->isTouchEnabled());
    EXPECT_EQ(video->getFileName(), "journey.mp4");
    EXPECT_TRUE(video->isPlaying());
    hostCalls();

    // Touching the video does nothing; only its end leads on.
    tap({360, 640});
    // Twenty frames of 0.02 s make 0.4 s, still inside the 0.5 s clip. The fifteen after the check
    // bring it to 0.7 s, past the end.
    ticks(20, 0.02f);
    EXPECT_TRUE(onIntro());
    EXPECT_TRUE(hostCalls().empty());
    ticks(15, 0.02f);
    EXPECT_NE(runningAs<HomeScene>(), nullptr);
    EXPECT_TRUE(logged("videoPlayOverCallback"));
    // The intro's end asks for the recommended games.
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"setBannerVisible true"}));
    EXPECT_TRUE(CAdPopView::getEnableShowEvent());
    // The request goes out in the background, so the test waits for the server to receive it
    // before reading it.
    ASSERT_TRUE(promotion.server.waitForRequests(1, std::chrono::seconds(10)));
    EXPECT_EQ(promotion.server.requests().front().method, "POST");
    // rfind with start position 0 can match only at the beginning, so this is a prefix test that
    // leaves the rest of the query open.
    EXPECT_EQ(promotion.server.requests().front().target.rfind("/api/MyAdRequestEvent?sn=Android_Crumbleton&", 0), 0u);
    EXPECT_EQ(musicStarted().size(), 1u);
    EXPECT_NE(musicStarted().front().find("audio/game.mp3"), std::string::npos);
}

TEST_F(LoadingSceneTest, WithMusicSwitchedOffTheHomeScreenStartsInSilence) {
    Audio::getInstance()->setMusicCanPlay(false);
    // Cleared after the switch, so audio calls caused by switching off are not taken for music
    // started by the home screen.
    audio->clearCalls();
    openIntro();
    ticks(3);
    EXPECT_NE(runningAs<HomeScene>(), nullptr);
    EXPECT_TRUE(musicStarted().empty());
    EXPECT_EQ(hostCalls(), (std::vector<std::string>{"setBannerVisible true"}));
}

TEST_F(LoadingSceneTest, AVideoThatCannotBePlayedEndsTheIntroAtOnce) {
    // The file exists but holds no video, so the failure comes from opening its content and not
    // from a missing file.
    folder.write(LoadingScene::videoFile, std::string(4096, 'x'));
    openIntro();
    ticks(3);
    EXPECT_NE(runningAs<HomeScene>(), nullptr);
}

TEST_F(LoadingSceneTest, AVideoThatNeverReportsItsEndCountsAsOverTwoSecondsPastItsLength) {
    if (!writeIntroVideo()) GTEST_SKIP() << "the ffmpeg tool is not installed";
    openIntro();
    tick(0.1f);
    ASSERT_NE(player(), nullptr);
    // Held for good, as a video lost in the background would be: paused, it never completes.
    player()->pause();
    // The limit is 0.5 s of clip plus 2 s of grace, 2.5 s in total. With the first frame at most
    // 2.4 s have passed here, and three more frames make 2.7 s.
    ticks(23, 0.1f);
    EXPECT_TRUE(onIntro()) << "a paused or stopped video does not leave the intro";
    ticks(3, 0.1f);
    EXPECT_NE(runningAs<HomeScene>(), nullptr);
    EXPECT_EQ(logLinesWith("videoPlayOverCallback").size(), 1u);
}

TEST_F(LoadingSceneTest, TheIntroEndsOnceEvenWhenTheVideoEndsAfterTheGraceTime) {
    if (!writeIntroVideo()) GTEST_SKIP() << "the ffmpeg tool is not installed";
    openIntro();
    tick(0.1f);
    // The end and the grace time both arrive within one long frame.
    tick(kClipSeconds + LoadingScene::videoGraceSeconds + 0.5f);
    // One more frame gives a second end report the chance to arrive, so the single log line below
    // is a real result. The long frame before it lasted 0.5 + 2 + 0.5 = 3 s.
    tick();
    EXPECT_NE(runningAs<HomeScene>(), nullptr);
    EXPECT_EQ(logLinesWith("videoPlayOverCallback").size(), 1u);
    EXPECT_EQ(musicStarted().size(), 1u);
}

TEST_F(LoadingSceneTest, WithoutItsWhiteLayerTheIntroIsSkipped) {
    openIntro();
    // Removed before the first frame, when the video would be placed in it. The scene has to
    // notice the gap and go on to the home screen.
    containLayer()->removeFromParent();
    tick();
    tick();
    EXPECT_NE(runningAs<HomeScene>(), nullptr);
}

TEST_F(LoadingSceneTest, TheBackKeyDuringTheVideoEndsTheGame) {
    if (!writeIntroVideo()) GTEST_SKIP() << "the ffmpeg tool is not installed";
    openIntro();
    // This frame adds the video, so the key arrives while it is playing.
    tick(0.1f);
    pressKey(engine::KeyCode::Back);
    tick(0);
    EXPECT_TRUE(director()->hasEnded());
}

}  // namespace
}  // namespace frontend_test
