/*
 * Plays real and damaged clips with VideoPlayer while the test moves time by hand, and checks the
 * events, pictures, touches and display rectangle that result. ClipFolder makes the files once for
 * the suite, and the fixture shares them through a static pointer; without the ffmpeg tool the
 * tests are skipped. startPlayer builds on makePlayer, whose listener appends to `events`, and
 * playFor advances the clock in small ticks. Events arrive during ticks and not from play, pause
 * or stop themselves, so a test has to tick before it can expect one.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/media/VideoPlayer.h"
#include "engine/scene/Scene.h"
#include "support/EngineFixture.h"

namespace engine {

// Event names in failure messages.
void PrintTo(VideoPlayer::EventType event, std::ostream* out) {
    // The event's number picks the name, so the order here must follow EventType. gtest finds
    // PrintTo through the namespace of its argument, which is why it stands in engine.
    static const char* const names[] = {"Playing", "Paused", "Stopped", "Completed"};
    *out << names[static_cast<int>(event)];
}

}  // namespace engine

using engine::Point;
using engine::Rect;
using engine::Size;
using engine::VideoPlayer;
using Event = engine::VideoPlayer::EventType;
using Events = std::vector<Event>;
namespace fs = std::filesystem;

namespace {

// A folder of clips made once for the whole suite with the ffmpeg tool: a real half-second clip
// of 64 × 48 at 10 pictures a second, and damaged files made from it.
class ClipFolder {
public:
    // Each step that fails returns early and leaves made_ false, which makes the fixture skip its
    // tests. folder_ is set before ffmpeg is looked for, so the destructor removes the folder even
    // when no clip was made.
    ClipFolder() {
        std::string pattern = (fs::temp_directory_path() / "video-player-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the string's own writable buffer.
        if (!mkdtemp(pattern.data())) return;
        folder_ = pattern;
        if (std::system("command -v ffmpeg > /dev/null 2>&1") != 0) return;
        // Half a second at 10 pictures a second gives five pictures, at 0, 0.1, 0.2, 0.3 and 0.4
        // s. The faststart flag moves the index to the front of the file, and the damaged copies
        // depend on that.
        std::string command =
            "ffmpeg -hide_banner -loglevel error -y -f lavfi -i "
            "testsrc=duration=0.5:size=64x48:rate=10 -pix_fmt yuv420p -movflags +faststart '" +
            path("clip.mp4") + "'";
        made_ = std::system(command.c_str()) == 0 && fs::exists(path("clip.mp4"));
        if (made_) makeDamagedCopies();
    }
    ~ClipFolder() {
        // The overload with an error code reports a failed removal without throwing, as a
        // destructor must not throw.
        std::error_code ignored;
        if (!folder_.empty()) fs::remove_all(folder_, ignored);
    }

    bool made() const { return made_; }
    // An empty name yields the folder itself with a separator at its end, which the search path
    // test uses.
    std::string path(const std::string& name) const { return (fs::path(folder_) / name).string(); }

private:
    void makeDamagedCopies() {
        std::vector<char> clip = read(path("clip.mp4"));
        write("garbage.mp4", std::vector<char>(4096, 'x'));
        write("empty.mp4", {});
        // Cut off in its middle, the file loses the pictures and its declared index agrees no more.
        write("truncated.mp4", std::vector<char>(clip.begin(), clip.begin() + clip.size() / 2));
        // The index (it comes first) and the first picture are intact, the later pictures noise.
        std::vector<char> scrambled = clip;
        // Overwrites the last 150 bytes with a changing pattern. The clip must have at least 150
        // bytes: with fewer, the unsigned start would wrap far past the end and the copy would
        // stay intact.
        for (std::size_t i = scrambled.size() - 150; i < scrambled.size(); ++i)
            scrambled[i] = static_cast<char>(i * 31);
        write("scrambled.mp4", scrambled);
    }
    // A file that cannot be opened reads as an empty list.
    static std::vector<char> read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Opening the stream already creates the file, so an empty list leaves a file of zero bytes.
    void write(const std::string& name, const std::vector<char>& bytes) const {
        std::ofstream out(path(name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    std::string folder_;
    bool made_ = false;
};

class VideoPlayerTest : public testing_support::EngineFixture {
protected:
    static void SetUpTestSuite() { clips = new ClipFolder(); }
    static void TearDownTestSuite() {
        delete clips;
        clips = nullptr;
    }

    void SetUp() override {
        EngineFixture::SetUp();
        // Skipping here still runs TearDown, which therefore must work when the lines below were
        // never reached.
        if (!clips->made()) GTEST_SKIP() << "the ffmpeg tool is needed to make the test clip";
        // Drops search paths that an earlier test may have added.
        engine::FileUtility::destroyInstance();
        engine::setLogSink([this](const std::string& line) { logLines.push_back(line); });
        scene = runScene();
    }
    void TearDown() override {
        // The sink captured this fixture, so it has to go before the fixture does.
        engine::setLogSink({});
        engine::FileUtility::destroyInstance();
        EngineFixture::TearDown();
    }

    // A player of a file (a full path, or a name the file utility finds) that records its events.
    VideoPlayer* makePlayer(const std::string& file) {
        VideoPlayer* player = VideoPlayer::create();
        player->setFileName(file);
        player->setEventListener([this](VideoPlayer*, Event event) { events.push_back(event); });
        return player;
    }
    // A playing player in the scene.
    VideoPlayer* startPlayer(const std::string& file) {
        VideoPlayer* player = makePlayer(file);
        scene->addChild(player);
        player->play();
        return player;
    }
    // Ticks of 50 ms until `seconds` have passed.
    void playFor(float seconds) {
        // The half added before the cut to int rounds to the nearest count. 0.4 s is 8 ticks, even
        // if the float division lands just under 8.
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i) tick(0.05f);
    }

    static ClipFolder* clips;
    engine::Scene* scene = nullptr;
    Events events;
    std::vector<std::string> logLines;
};

ClipFolder* VideoPlayerTest::clips = nullptr;

TEST_F(VideoPlayerTest, PlaysARealClipThroughItsLengthOnSteppedTime) {
    // As an intro screen does it: play first, then the listener, then into the scene.
    VideoPlayer* player = VideoPlayer::create();
    player->setFileName(clips->path("clip.mp4"));
    player->play();
    player->setEventListener([this](VideoPlayer*, Event event) { events.push_back(event); });
    scene->addChild(player);
    // Nothing was reported by play itself, so a listener set after it still hears Playing at the
    // first tick.
    EXPECT_TRUE(events.empty());

    tick(0.05f);
    EXPECT_EQ(events, (Events{Event::Playing}));
    EXPECT_NEAR(player->getDuration(), 0.5f, 0.01f);
    EXPECT_EQ(player->getVideoSize(), (Size{64, 48}));

    // Brings the clock to 0.45 s, just short of the clip's 0.5.
    playFor(0.40f);
    EXPECT_EQ(events, (Events{Event::Playing}));
    EXPECT_TRUE(player->isPlaying());

    // Now at 0.55 s, past the end.
    playFor(0.10f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Completed}));
    EXPECT_FALSE(player->isPlaying());
    // A finished player left in the scene must not report Completed again.
    playFor(0.5f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Completed}));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(VideoPlayerTest, PicturesFollowThePlayTimeAsOpaqueRgba) {
    VideoPlayer* player = startPlayer(clips->path("clip.mp4"));
    tick(0.01f);
    EXPECT_EQ(player->getFrameSerial(), 1u);
    const engine::VideoFrame& frame = player->getCurrentFrame();
    ASSERT_EQ(frame.width, 64);
    ASSERT_EQ(frame.height, 48);
    ASSERT_EQ(frame.rgba.size(), 64u * 48u * 4u);
    // Alpha is the fourth byte of each pixel, so the walk starts at 3 and steps by 4.
    for (std::size_t alpha = 3; alpha < frame.rgba.size(); alpha += 4) ASSERT_EQ(frame.rgba[alpha], 255);
    // Some value between the extremes shows that a picture was decoded; an opaque black or white
    // buffer has none.
    EXPECT_TRUE(std::any_of(frame.rgba.begin(), frame.rgba.end(), [](std::uint8_t v) { return v != 0 && v != 255; }));

    // One picture every tenth of a second; a tick that passes two shows only the later one.
    tick(0.1f);
    // The clock stands at 0.11 s, so the picture of 0.1 is due.
    EXPECT_EQ(player->getFrameSerial(), 2u);
    EXPECT_NEAR(player->getCurrentFrame().time, 0.1, 1e-6);
    tick(0.2f);
    // At 0.31 s the pictures of 0.2 and 0.3 are both due. The serial rises by one, not two, as it
    // counts pictures shown and not pictures passed.
    EXPECT_EQ(player->getFrameSerial(), 3u);
    EXPECT_NEAR(player->getCurrentFrame().time, 0.3, 1e-6);
}

TEST_F(VideoPlayerTest, OneLongTickReportsPlayingThenCompleted) {
    startPlayer(clips->path("clip.mp4"));
    // Six times the clip's length in one step: Playing must still come, and come first.
    tick(3.0f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Completed}));
}

TEST_F(VideoPlayerTest, FileIsFoundThroughTheSearchPaths) {
    engine::FileUtility::getInstance()->addSearchPath(clips->path(""));
    VideoPlayer* player = startPlayer("clip.mp4");
    tick(0.05f);
    EXPECT_EQ(events, (Events{Event::Playing}));
    EXPECT_NEAR(player->getDuration(), 0.5f, 0.01f);
}

TEST_F(VideoPlayerTest, UnplayableFileLogsOneLineAndCompletesAtTheNextTick) {
    const char* const files[] = {"missing.mp4", "garbage.mp4", "empty.mp4", "truncated.mp4"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        events.clear();
        logLines.clear();
        // Players of earlier rounds stay in the scene, so a late event from one of them would also
        // upset the checks below.
        VideoPlayer* player = startPlayer(clips->path(file));
        EXPECT_TRUE(events.empty());
        // No time passes in this tick; it only gives the player its chance to report. Completed
        // comes without Playing, so whoever waits for the end of a video can go on even when it
        // cannot be played.
        tick(0);
        EXPECT_EQ(events, (Events{Event::Completed}));
        EXPECT_EQ(logLines.size(), 1u);
        EXPECT_FALSE(player->isPlaying());
        tick(1.0f);
        EXPECT_EQ(events, (Events{Event::Completed}));
    }
}

TEST_F(VideoPlayerTest, DamagedLaterPicturesStillEndWithinTheDeclaredLength) {
    startPlayer(clips->path("scrambled.mp4"));
    // Twelve ticks reach 0.6 s. The end must follow the declared 0.5 s, as waiting for a readable
    // last picture might never finish.
    playFor(0.6f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Completed}));
}

TEST_F(VideoPlayerTest, StopBeforeTheEndReportsStoppedAndPlayStartsOver) {
    VideoPlayer* player = startPlayer(clips->path("clip.mp4"));
    playFor(0.2f);
    player->stop();
    EXPECT_EQ(events, (Events{Event::Playing}));
    tick(0.05f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Stopped}));
    // Well past the clip's length, yet a stopped player must not go on to Completed.
    playFor(1.0f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Stopped}));

    player->play();
    // From the start this reaches 0.45 s, still playing. Had play gone on from 0.2, the clock
    // would have passed 0.5 and Completed would show here.
    playFor(0.45f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Stopped, Event::Playing}));
    playFor(0.1f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Stopped, Event::Playing, Event::Completed}));
}

TEST_F(VideoPlayerTest, PauseHoldsThePlayTimeUntilResumed) {
    VideoPlayer* player = startPlayer(clips->path("clip.mp4"));
    playFor(0.2f);
    player->pause();
    // Longer than the whole clip, so a clock that kept running would have completed it.
    playFor(2.0f);
    EXPECT_NEAR(player->getCurrentTime(), 0.2f, 1e-4f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Paused}));
    player->play();
    // 0.2 + 0.25 gives 0.45 s. The next 0.1 passes the end, which it would not do if play had
    // started over, as that would only reach 0.35.
    playFor(0.25f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Paused, Event::Playing}));
    playFor(0.1f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Paused, Event::Playing, Event::Completed}));
}

TEST_F(VideoPlayerTest, ListenerMayTakeThePlayerAwayWhenItCompletes) {
    VideoPlayer* player = startPlayer(clips->path("clip.mp4"));
    player->setEventListener([this](VideoPlayer* sender, Event event) {
        events.push_back(event);
        // The player is taken out of the scene from within its own callback, so it must not rely
        // on its parent or scene after the listener returns.
        if (event == Event::Completed) sender->removeFromParent();
    });
    playFor(0.6f);
    EXPECT_EQ(events, (Events{Event::Playing, Event::Completed}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(VideoPlayerTest, PlayerTakenAwayWithCleanupReportsNothingMore) {
    VideoPlayer* player = startPlayer(clips->path("clip.mp4"));
    tick(0.05f);
    // This stop would be reported at the next tick; removing the player first must drop the
    // waiting event.
    player->stop();
    player->removeFromParent();
    playFor(1.0f);
    EXPECT_EQ(events, (Events{Event::Playing}));
}

TEST_F(VideoPlayerTest, TouchInsideIsClaimedOnlyWithTouchOnWhileShown) {
    struct Case {
        const char* name;
        bool touchOn;
        bool visible;
        Point at;
        // Whether the touch gets past the player to the background's listener.
        bool reachesBelow;
    };
    const Case cases[] = {
        {"on, inside", true, true, {360, 640}, false},
        {"on, outside", true, true, {360, 100}, true},
        {"on, hidden", true, false, {360, 640}, true},
        {"off, inside", false, true, {360, 640}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new scene for each case, so the background and player of the case before no longer
        // take part.
        scene = runScene();
        int below = 0;
        engine::Node* background = engine::Node::create();
        scene->addChild(background);
        auto* listener = engine::TouchOneByOneListener::create();
        listener->onTouchBegan = [&below](engine::Touch*, engine::Event*) {
            ++below;
            return true;
        };
        director()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, background);

        // Made but never played: claiming touches must not depend on playback.
        VideoPlayer* player = makePlayer(clips->path("clip.mp4"));
        player->setPosition(360, 640);
        player->setContentSize({720, 405});
        player->setTouchEnabled(c.touchOn);
        player->setVisible(c.visible);
        // Order 1 puts the player above the background, so it is asked first. Its area is 405 high
        // around y = 640, from 437.5 to 842.5: the touch at 640 is inside and the one at 100 is
        // outside.
        scene->addChild(player, 1);
        tick(0);
        tap(c.at);
        EXPECT_EQ(below, c.reachesBelow ? 1 : 0);
    }
}

TEST_F(VideoPlayerTest, DisplayRectStretchesOrKeepsTheVideosShape) {
    struct Case {
        const char* name;
        bool keepAspect;
        bool fullScreen;
        // Relative to the player's own lower left corner, which is at y = 640 - 202.5 = 437.5 in
        // the window; hence the -437.5 for the full window. Kept in the band, the width is 405 ×
        // 4/3 = 540, leaving (720 - 540) / 2 = 90 at the left. Kept in the window, the height is
        // 720 × 3/4 = 540, starting at (1280 - 540) / 2 = 370, and 370 - 437.5 = -67.5.
        Rect expected;
    };
    // A 4:3 video in a 720 × 405 band centred on a 720 × 1280 window.
    const Case cases[] = {
        {"stretched in the band", false, false, {0, 0, 720, 405}},
        {"kept in the band", true, false, {90, 0, 540, 405}},
        {"stretched over the window", false, true, {0, -437.5f, 720, 1280}},
        {"kept in the window", true, true, {0, -67.5f, 720, 540}},
    };
    VideoPlayer* player = startPlayer(clips->path("clip.mp4"));
    player->setPosition(360, 640);
    player->setContentSize({720, 405});
    // Keeping the shape needs the video's own size, which is known once the clip plays.
    tick(0.05f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One player goes through all cases without another tick, so both settings must act on the
        // very next getDisplayRect.
        player->setKeepAspectRatioEnabled(c.keepAspect);
        player->setFullScreenEnabled(c.fullScreen);
        Rect shown = player->getDisplayRect();
        EXPECT_FLOAT_EQ(shown.origin.x, c.expected.origin.x);
        EXPECT_FLOAT_EQ(shown.origin.y, c.expected.origin.y);
        EXPECT_FLOAT_EQ(shown.size.width, c.expected.size.width);
        EXPECT_FLOAT_EQ(shown.size.height, c.expected.size.height);
    }
}

}  // namespace
