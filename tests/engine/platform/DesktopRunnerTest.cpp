/*
 * Runs DesktopRunner headless with a small probe application and checks what comes out: the exit
 * code, the number of launches, and the files that script steps or options write. Runs that
 * succeed return 0; a bad script or data folder returns 2 with no launch at all. The scripted
 * tests go through runScript, which writes the script, runs it, destroys the director and hands
 * back the text of the file the script produced. The last test needs no runner and compares a node
 * tree dump with its exact text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "engine/gfx/Image.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/DesktopRunner.h"
#include "engine/platform/TreeDump.h"
#include "engine/platform/WindowView.h"
#include "engine/scene/Layer.h"
#include "support/EngineFixture.h"
#include "support/TempFolder.h"

namespace {

// A small application: a scene whose square follows the finger and whose taps add numbered nodes.
class ProbeApplication : public engine::Application {
public:
    bool onLaunch() override {
        engine::Director* director = engine::Director::getInstance();
        // A view that is already set is kept; the 384 by 512 one is made only when the director
        // has none.
        if (!director->hasView()) director->setView(engine::createPlatformView("My Game", {384, 512}));
        director->getView()->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::FixedHeight);
        engine::Scene* scene = engine::Scene::create();
        engine::Node* square = engine::Node::create();
        square->setName("square");
        square->setContentSize({10, 10});
        scene->addChild(square);
        auto* listener = engine::TouchOneByOneListener::create();
        // Both the began and the moved handler place the square, so it rests at the last point
        // reported, and a dump shows where the touch went.
        listener->onTouchBegan = [square](engine::Touch* t, engine::Event*) {
            square->setPosition(t->getLocation());
            return true;
        };
        listener->onTouchMoved = [square](engine::Touch* t, engine::Event*) { square->setPosition(t->getLocation()); };
        // The handler counts through this, so the application must be alive for as long as touches
        // can be delivered.
        listener->onTouchEnded = [scene, this](engine::Touch*, engine::Event*) {
            engine::Node* mark = engine::Node::create();
            // The counter is raised before use: the first touch to end adds a node with tag 1, the
            // second one with tag 2.
            mark->setTag(++taps);
            scene->addChild(mark);
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, scene);
        director->runWithScene(scene);
        ++launches;
        return true;
    }
    void onEnterBackground() override {}
    void onEnterForeground() override {}
    int launches = 0;
    int taps = 0;
};

class DesktopRunnerTest : public testing_support::EngineFixture {
protected:
    testing_support::TempFolder folder;

    // The script must write its output to dumpName inside the test folder, since that is where the
    // result is read from. If it writes no such file, the result is an empty string and not an
    // error, so callers have to check for content.
    std::string runScript(const std::string& text, const std::string& dumpName) {
        std::string scriptPath = folder.path() + "script.txt";
        // The temporary stream is closed at the end of this statement, so the whole script is on
        // disk before the runner opens it.
        std::ofstream(scriptPath) << text;
        engine::RunOptions options;
        options.headless = true;
        options.script = scriptPath;
        ProbeApplication app;
        EXPECT_EQ(engine::DesktopRunner(app, options).run(), 0);
        EXPECT_EQ(app.launches, 1);
        // The director is destroyed while app still exists, because the scene's listener points
        // into app. It also keeps one run's scene from reaching the next call in the same test.
        engine::Director::destroyInstance();
        std::ifstream dump(folder.file(dumpName));
        std::stringstream content;
        content << dump.rdbuf();
        return content.str();
    }
};

TEST_F(DesktopRunnerTest, AScriptThatTapsDragsAndDumpsReplaysIdentically) {
    // The tap ends one touch at (100, 200). The press at (10, 10), moved to (300, 400) and
    // released there, ends a second one. The dump should therefore show the square at (300, 400)
    // and marks tagged 1 and 2.
    std::string script =
        "tap 100 200\nwait 2\npress 0 10 10\nmove 0 300 400\nwait 1\nrelease 0 300 400\nwait 1\ndump " + folder.path() +
        "DUMP\nend\n";
    // The search is case-sensitive, so it finds the DUMP placeholder and not the dump step before
    // it. The two scripts differ only in the output file name, which leaves the dumps comparable.
    std::string first = runScript(std::string(script).replace(script.find("DUMP"), 4, "one.txt"), "one.txt");
    std::string second = runScript(std::string(script).replace(script.find("DUMP"), 4, "two.txt"), "two.txt");
    // Two missing dumps would also compare equal, so the first is checked for content.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, second);
    EXPECT_NE(first.find("name=\"square\" tag=-1 pos=(300.00, 400.00)"), std::string::npos) << first;
    EXPECT_NE(first.find("tag=2 "), std::string::npos) << "two taps ended: " << first;
}

// A long run watches its figures through the stats step: every line names one and its value.
TEST_F(DesktopRunnerTest, TheStatsStepWritesTheNodeCountAndTheMemoryFigures) {
    const std::string stats = runScript("wait 1\nstats " + folder.path() + "stats.txt\nend\n", "stats.txt");
    std::istringstream lines(stats);
    std::map<std::string, long> figures;
    std::string name;
    long value = 0;
    while (lines >> name >> value) figures[name] = value;
    // The scene and its square make at least two nodes. A figure missing from the file reads as 0
    // through the map's operator[] and fails here.
    EXPECT_GE(figures["nodes"], 2) << stats;
    // Presence is tested with count, which tells a figure reported as 0 from one that was not
    // written.
    for (const char* figure : {"textures", "texture_kb", "rss_kb", "peak_rss_kb"})
        EXPECT_EQ(figures.count(figure), 1u) << figure << " in " << stats;
    EXPECT_GT(figures["peak_rss_kb"], 0) << stats;
}

TEST_F(DesktopRunnerTest, FramesOptionStopsTheHeadlessLoop) {
    engine::RunOptions options;
    options.headless = true;
    options.frames = 5;
    ProbeApplication app;
    EXPECT_EQ(engine::DesktopRunner(app, options).run(), 0);
    // The director is still there after run returns, so its frame total can be read: exactly the 5
    // frames asked for.
    EXPECT_EQ(engine::Director::getInstance()->getTotalFrames(), 5u);
}

TEST_F(DesktopRunnerTest, HeadlessScreenshotIsAPictureOfTheFrameSize) {
    engine::RunOptions options;
    options.headless = true;
    options.frames = 2;
    options.screenshot = folder.file("shot.png");
    ProbeApplication app;
    EXPECT_EQ(engine::DesktopRunner(app, options).run(), 0);
    engine::Image picture;
    ASSERT_TRUE(picture.initWithImageFile(options.screenshot));
    // The picture has the size of the view, 384 by 512, and not the 720 by 1280 design resolution.
    EXPECT_EQ(picture.getWidth(), 384);
    EXPECT_EQ(picture.getHeight(), 512);
}

TEST_F(DesktopRunnerTest, AMalformedScriptStopsBeforeLaunching) {
    std::string scriptPath = folder.path() + "bad.txt";
    // The first line is a valid step and the second is not. No launch means the whole script is
    // parsed up front, so a mistake late in a script cannot leave a run half done.
    std::ofstream(scriptPath) << "tap 1 2\nwiggle\n";
    engine::RunOptions options;
    options.headless = true;
    options.script = scriptPath;
    ProbeApplication app;
    EXPECT_EQ(engine::DesktopRunner(app, options).run(), 2);
    EXPECT_EQ(app.launches, 0);
}

TEST_F(DesktopRunnerTest, AScriptThatNamesAFolderStopsBeforeLaunching) {
    folder.makeFolder("scripts");
    engine::RunOptions options;
    options.headless = true;
    options.frames = 1;
    // The path exists but is a folder, so a runner that tested only for existence would go on to
    // launch.
    options.script = folder.file("scripts");
    ProbeApplication app;
    EXPECT_EQ(engine::DesktopRunner(app, options).run(), 2);
    EXPECT_EQ(app.launches, 0);
}

// A data folder given by name that cannot hold files ends the run at once (exit 2), rather than
// a run whose settings live in memory only. /proc/self is a folder no one can write, root alike.
TEST_F(DesktopRunnerTest, AnUnusableDataFolderStopsBeforeLaunching) {
    // The three cases fail differently: the path is itself a file, the path leads through a file,
    // and the path is a real folder that takes no new files.
    folder.write("plain-file", "x");
    for (const std::string& dataDir :
         {folder.file("plain-file"), folder.file("plain-file") + "/inside", std::string("/proc/self")}) {
        SCOPED_TRACE(dataDir);
        engine::RunOptions options;
        options.headless = true;
        options.frames = 1;
        options.dataDir = dataDir;
        ProbeApplication app;
        EXPECT_EQ(engine::DesktopRunner(app, options).run(), 2);
        EXPECT_EQ(app.launches, 0);
    }
}

TEST_F(DesktopRunnerTest, AMissingDataFolderIsMadeAndTheRunGoesOn) {
    engine::RunOptions options;
    options.headless = true;
    options.frames = 1;
    // Neither new nor new/data exists yet, so both levels have to be made.
    options.dataDir = folder.file("new/data");
    ProbeApplication app;
    EXPECT_EQ(engine::DesktopRunner(app, options).run(), 0);
    EXPECT_EQ(app.launches, 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("new/data")));
    EXPECT_TRUE(std::filesystem::is_empty(folder.file("new/data")));
}

TEST_F(DesktopRunnerTest, TreeDumpListsEveryNodeInDrawingOrder) {
    engine::Scene* scene = runScene();
    engine::Node* a = engine::Node::create();
    a->setName("a");
    a->setVisible(false);
    // The node a is added first but with z 2, and b follows with z -1. The dump lists b before a,
    // so order goes by z and not by insertion, and the hidden a is listed all the same.
    scene->addChild(a, 2);
    engine::Node* b = engine::Node::create();
    b->setTag(9);
    b->setContentSize({40, 20});
    b->setPosition(100, 50);
    scene->addChild(b, -1);
    // The centre of b equals its position, (100, 50), although its size is 40 by 20: the position
    // marks the middle of the node here, not a corner. The scene's centre is half its size, (360,
    // 640).
    EXPECT_EQ(engine::dumpNodeTree(scene),
              "Scene name=\"\" tag=-1 pos=(0.00, 0.00) size=(720.00 x 1280.00) visible=1 z=0 centre=(360.00, 640.00)\n"
              "  Node name=\"\" tag=9 pos=(100.00, 50.00) size=(40.00 x 20.00) visible=1 z=-1 centre=(100.00, 50.00)\n"
              "  Node name=\"a\" tag=-1 pos=(0.00, 0.00) size=(0.00 x 0.00) visible=0 z=2 centre=(0.00, 0.00)\n");
}

}  // namespace
