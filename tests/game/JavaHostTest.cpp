// The game's native library under a real Java VM, as a phone runs it: our stand-in activity and
// GL view (the engine's Java classes, as far as tests need them) load the library by name and
// call its entries in a phone's order, on a phone's threads; the stand-in host class records
// what the game asks of the host. The library carries its own copy of the game and the engine,
// so the test sees it only from outside: the host calls, the log on standard error, the pixels.
#include <gtest/gtest.h>
#include <jni.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "StderrCapture.h"
#include "engine/gfx/Image.h"
#include "engine/host/JniAccess.h"
#include "engine/render/OffscreenView.h"
#include "support/OfflinePromotion.h"
#include "support/TempFolder.h"
#include "support/TestJavaVm.h"

namespace {

using phone_test::StderrCapture;

constexpr const char* phoneClass = "cn/quillbay/phonetest/PhoneHost";
constexpr const char* surfaceClass = "cn/quillbay/phonetest/TestSurface";
constexpr const char* hostClass = "cn/quillbay/toolkit/FunctionLibrary";
// A phone's portrait surface; the game's 1280 design points span its 640 pixels.
constexpr int surfaceWidth = 360;
constexpr int surfaceHeight = 640;
constexpr float designToPixels = 0.5f;
constexpr int framesPerSecond = 60;

// --- The phone's GL surface: an off-screen context the test program makes ---------------------

std::unique_ptr<engine::OffscreenView>& surface() {
    static std::unique_ptr<engine::OffscreenView> view;
    return view;
}

jboolean JNICALL makeCurrentSurface(JNIEnv*, jclass, jint width, jint height) {
    surface() =
        engine::OffscreenView::create("phone", engine::Size(static_cast<float>(width), static_cast<float>(height)));
    return surface() ? JNI_TRUE : JNI_FALSE;
}

void JNICALL releaseSurface(JNIEnv*, jclass) { surface().reset(); }

jint JNICALL savePicture(JNIEnv* env, jclass, jstring path) {
    std::vector<unsigned char> rgba;
    int width = 0, height = 0;
    if (!surface() || !surface()->readPixels(rgba, width, height)) return 0;
    std::set<std::uint32_t> colours;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
        colours.insert(static_cast<std::uint32_t>(rgba[i] | rgba[i + 1] << 8 | rgba[i + 2] << 16 | rgba[i + 3] << 24));
    engine::Image picture;
    if (picture.initWithRgbaData(std::move(rgba), width, height, false))
        picture.saveToPngFile(engine::jni::toUtf8(env, path));
    return static_cast<jint>(colours.size());
}

// --- Calls into the stand-in phone -------------------------------------------------------------

engine::jni::StaticMethod method(const char* className, const char* name, const char* signature) {
    auto found = engine::jni::findStaticMethod(className, name, signature);
    EXPECT_TRUE(found.has_value()) << className << "." << name << signature;
    return found.value_or(engine::jni::StaticMethod{});
}

// The activity is created on this thread (the phone's UI thread): the game starts.
std::vector<int> createActivity() {
    engine::jni::StaticMethod create = method(phoneClass, "create", "(Ljava/lang/String;II)[I");
    JNIEnv* env = create.env;
    if (!env) return {};
    jstring library = engine::jni::newJavaString(env, CAKESHOP_NATIVE_NAME);
    auto array = static_cast<jintArray>(
        env->CallStaticObjectMethod(create.classRef, create.methodId, library, surfaceWidth, surfaceHeight));
    env->DeleteLocalRef(library);
    if (engine::jni::clearPendingException(env, "PhoneHost.create") || !array) return {};
    std::vector<jint> values(static_cast<std::size_t>(env->GetArrayLength(array)));
    env->GetIntArrayRegion(array, 0, static_cast<jsize>(values.size()), values.data());
    env->DeleteLocalRef(array);
    return std::vector<int>(values.begin(), values.end());
}

void resume() { engine::jni::callVoid(method(phoneClass, "resume", "()V")); }
void pause() { engine::jni::callVoid(method(phoneClass, "pause", "()V")); }
bool drawFrames(int count) { return engine::jni::callBool(method(phoneClass, "drawFrames", "(I)Z"), count); }
bool pressKey(int code) { return engine::jni::callBool(method(phoneClass, "pressKey", "(I)Z"), code); }
int savePhonePicture(const std::string& path) {
    return engine::jni::callInt(method(phoneClass, "savePicture", "(Ljava/lang/String;)I"), path);
}
void destroyActivity() { engine::jni::callVoid(method(phoneClass, "destroy", "()V")); }

// A tap at a design point of the game's 720 × 1280 space (y up), turned into surface pixels.
void tapDesignPoint(float x, float y) {
    engine::jni::callVoid(method(phoneClass, "tap", "(IFF)V"), 0, x * designToPixels,
                          surfaceHeight - y * designToPixels);
}

// A finger moves from one design point to another in eight frames.
void dragDesign(float fromX, float fromY, float toX, float toY) {
    engine::jni::callVoid(method(phoneClass, "drag", "(IFFFFI)V"), 0, fromX * designToPixels,
                          surfaceHeight - fromY * designToPixels, toX * designToPixels,
                          surfaceHeight - toY * designToPixels, 8);
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the game asked of the host since the last look, one call a line.
std::vector<std::string> takeHostCalls() {
    std::vector<std::string> calls;
    std::istringstream lines(engine::jni::callString(method(hostClass, "takeCalls", "()Ljava/lang/String;")));
    for (std::string line; std::getline(lines, line);) calls.push_back(line);
    return calls;
}

bool contains(const std::vector<std::string>& calls, const std::string& call) {
    for (const std::string& each : calls)
        if (each == call) return true;
    return false;
}

// True when `expected` appear in `calls` in this order (other calls may come between).
bool inOrder(const std::vector<std::string>& calls, const std::vector<std::string>& expected) {
    std::size_t next = 0;
    for (const std::string& call : calls)
        if (next < expected.size() && call == expected[next]) ++next;
    return next == expected.size();
}

class JavaHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The library's copy of the engine reads these when the game launches.
        setenv("CAKE_ASSETS_DIR", CAKE_TEST_ASSETS_DIR, 1);
        setenv("CAKE_DATA_DIR", dataFolder().path().c_str(), 1);
        testing_support::keepPromotionOffline();
        // The music plays to no device here, through the same mixer as on a machine with sound.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        testing_support::startTestJavaVm(
            TEST_JAVA_CLASS_PATH, surfaceClass,
            {
                {"makeCurrentSurface", "(II)Z", reinterpret_cast<void*>(&makeCurrentSurface)},
                {"releaseSurface", "()V", reinterpret_cast<void*>(&releaseSurface)},
                {"savePicture", "(Ljava/lang/String;)I", reinterpret_cast<void*>(&savePicture)},
            },
            CAKESHOP_NATIVE_DIR);
    }

    static testing_support::TempFolder& dataFolder() {
        static testing_support::TempFolder folder;
        return folder;
    }

    testing_support::TempFolder logs;
};

TEST_F(JavaHostTest, APhoneStartsTheGameRunsItsFramesPausesItAndEndsItWithTheBackKey) {
    ASSERT_NE(testing_support::testJavaVm(), nullptr);

    {
        SCOPED_TRACE("the activity is created: the start hook runs and the attributes come back");
        StderrCapture log(logs.file("create.log"));
        EXPECT_EQ(createActivity(), (std::vector<int>{8, 8, 8, 8, 24, 8}));
        EXPECT_EQ(log.countLines("android[3/main]: applicationStartHook"), 1);
        EXPECT_EQ(takeHostCalls(), std::vector<std::string>()) << "nothing launches before the surface exists";
    }
    {
        SCOPED_TRACE("the first resume makes the surface: the game launches on it");
        resume();
        std::vector<std::string> calls = takeHostCalls();
        EXPECT_TRUE(inOrder(calls, {"setBannerIsTop true", "setBannerVisible false", "doRequestFullAd"}))
            << testing::PrintToString(calls);
    }
    {
        SCOPED_TRACE("the intro plays to its end, then the banner shows and the home screen opens");
        StderrCapture log(logs.file("intro.log"));
        std::vector<std::string> calls;
        // The intro lasts a few seconds of the game's time; ten are plenty.
        for (int second = 0; second < 10 && !contains(calls, "setBannerVisible true"); ++second) {
            ASSERT_TRUE(drawFrames(framesPerSecond));
            for (const std::string& call : takeHostCalls()) calls.push_back(call);
        }
        EXPECT_TRUE(contains(calls, "setBannerVisible true")) << testing::PrintToString(calls);
        EXPECT_EQ(log.countLines("videoPlayOverCallback"), 1);
        ASSERT_TRUE(drawFrames(2));
        std::string picture = std::string(CAKE_TEST_OUTPUT_DIR) + "/phone-home.png";
        EXPECT_GT(savePhonePicture(picture), 16) << "the home screen shows its pictures: " << picture;
    }
    {
        SCOPED_TRACE("a tap on the home screen's rate button reaches the host");
        tapDesignPoint(360 + 271, 640 - 586);
        EXPECT_TRUE(contains(takeHostCalls(), "doRate"));
    }
    {
        SCOPED_TRACE("a swipe across the carousel turns it to another cake");
        std::string before = std::string(CAKE_TEST_OUTPUT_DIR) + "/phone-carousel-before.png";
        std::string after = std::string(CAKE_TEST_OUTPUT_DIR) + "/phone-carousel-after.png";
        savePhonePicture(before);
        dragDesign(600, 500, 150, 500);
        ASSERT_TRUE(drawFrames(framesPerSecond));
        savePhonePicture(after);
        EXPECT_NE(readFile(before), readFile(after));
        engine::jni::callVoid(method(phoneClass, "cancelUnknownFingers", "()V"));
        EXPECT_TRUE(drawFrames(1));
    }
    {
        SCOPED_TRACE("a banner report from a host thread reaches the main thread at a later frame");
        StderrCapture log(logs.file("banner.log"));
        engine::jni::callVoid(method(hostClass, "reportBannerShowFromHostThread", "()V"));
        EXPECT_EQ(log.countLines("_BannerShowcCall"), 0) << "the report only queued its work";
        ASSERT_TRUE(drawFrames(framesPerSecond / 2));
        EXPECT_EQ(log.countLines("_BannerShowcCall"), 1);
    }
    {
        SCOPED_TRACE("paused, the game stops and the music pauses; resumed, both go on");
        StderrCapture log(logs.file("pause.log"));
        pause();
        EXPECT_EQ(log.countLines("audio: music \"audio/game.mp3\" paused"), 1);
        ASSERT_TRUE(drawFrames(5)) << "frames while paused draw nothing and end nothing";
        resume();
        EXPECT_EQ(log.countLines("audio: music \"audio/game.mp3\" resumed"), 1);
        pause();
        pause();
        resume();
        resume();
        EXPECT_EQ(log.countLines("paused"), 2) << "a second report of the same change changes nothing";
        ASSERT_TRUE(drawFrames(2));
    }
    {
        SCOPED_TRACE("the back key on the home screen ends the game; other keys stay with the host");
        EXPECT_FALSE(pressKey(24)) << "volume up";
        EXPECT_TRUE(pressKey(4));
        EXPECT_FALSE(drawFrames(3)) << "the game ends at the next frame and tells the host";
    }
    destroyActivity();
}

}  // namespace
