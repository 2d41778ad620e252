/*
 * Plays a short generated clip in a video player inside a running scene, then reads back pixels to
 * see where its pictures land. The clip is made at run time, and the test is skipped when that
 * yields no file. Once a first picture has been drawn, further ticks check that later ones reuse
 * its texture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "RenderFixture.h"
#include "engine/gfx/Texture.h"
#include "engine/media/VideoPlayer.h"
#include "engine/scene/Scene.h"

namespace render_test {
namespace {

class VideoDrawingTest : public RenderFixture {
protected:
    // A red clip of 16 × 16 at 10 pictures a second, made with the ffmpeg tool; empty without it.
    std::string makeClip() {
        if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) return {};
        std::string path = folder.file("red.mp4");
        std::string command =
            "ffmpeg -hide_banner -loglevel error -y -f lavfi -i color=c=red:size=16x16:rate=10:d=0.5 "
            "-pix_fmt yuv420p '" +
            path + "'";
        return std::system(command.c_str()) == 0 ? path : std::string();
    }
};

TEST_F(VideoDrawingTest, ThePlayersPicturesFillItsDisplayRectangle) {
    std::string clip = makeClip();
    if (clip.empty()) GTEST_SKIP() << "the ffmpeg tool is needed to make the test clip";
    engine::Scene* scene = runScene();
    engine::VideoPlayer* player = engine::VideoPlayer::create();
    player->setContentSize({32, 32});
    player->setPosition(32, 32);
    player->setFileName(clip);
    scene->addChild(player);
    player->play();
    tick(0.05f);
    tick(0.05f);
    ASSERT_FALSE(player->getCurrentFrame().empty());
    // The player is centred on (32, 32) and 32 points wide, so it covers 16 to 48: (20, 20) lies
    // inside it, (8, 8) outside. Video encoding can shift colours slightly, so red gets a
    // tolerance while the background is compared exactly.
    EXPECT_TRUE(near(pixel(32, 32), engine::Colour4(255, 0, 0, 255), 12)) << pixel(32, 32);
    EXPECT_TRUE(near(pixel(20, 20), engine::Colour4(255, 0, 0, 255), 12)) << pixel(20, 20);
    EXPECT_EQ(pixel(8, 8), engine::Colour4(0, 0, 0, 255));
    // A new picture goes into the same texture.
    engine::Texture* texture = player->getFrameTexture();
    std::uint64_t revision = texture->getRevision();
    std::uint64_t serial = player->getFrameSerial();
    // These 0.2 seconds span two picture periods of the clip.
    ticks(2, 0.1f);
    ASSERT_GT(player->getFrameSerial(), serial);
    EXPECT_EQ(player->getFrameTexture(), texture);
    EXPECT_GT(texture->getRevision(), revision);
}

}  // namespace
}  // namespace render_test
