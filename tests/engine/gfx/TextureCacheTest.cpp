/*
 * Checks how the texture cache loads, shares, looks up and lets go of pictures. Tests write small
 * files into the fixture's folder, ask the cache for them and compare the pointers, sizes and
 * counts they get back. A plain load answers within the call, while an asynchronous one passes
 * through a loader thread and then a main-thread tick that stores the texture and runs the
 * callbacks. Where ownership matters, a Retained holds the object and the autorelease pool is
 * drained, so that only real owners keep a texture alive.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <vector>

#include "GfxFixture.h"
#include "engine/base/RefCounted.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "support/PictureFixtures.h"

namespace gfx_test {
namespace {

using engine::Retained;
using engine::Size;
using engine::Texture;
using engine::TextureCache;

// Upper bound on the wait for the loader thread, so a load that hangs fails its test after ten
// seconds instead of blocking the run.
constexpr std::chrono::seconds loaderTimeout(10);

class TextureCacheTest : public GfxFixture {
protected:
    // Fetches the instance on each call instead of storing it, so a test that destroys the cache
    // does not go on with a dangling pointer.
    TextureCache* cache() const { return TextureCache::getInstance(); }
    // Waits for the loader thread, then lets one tick deliver what it finished.
    void finishAsyncLoads() {
        // A failed ASSERT leaves this helper only: the tick is skipped, but the calling test goes
        // on to its own checks.
        ASSERT_TRUE(cache()->waitForAsyncLoads(loaderTimeout));
        tick(0);
    }
};

// The key is the resolved full path, so the relative name and the full path must lead to the same
// entry.
TEST_F(TextureCacheTest, CachesAPictureUnderItsFullPath) {
    std::string fullPath = testing_support::writePng(folder(), "img/cake.png", 64, 32);
    Texture* texture = cache()->addImage("img/cake.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));
    EXPECT_EQ(texture->getPixelFormat(), Texture::PixelFormat::RGBA8888);
    // No GL name has been set yet, and the texture still counts as drawable, so drawability does
    // not depend on an earlier upload.
    EXPECT_EQ(texture->getGLName(), 0u);
    EXPECT_TRUE(texture->isDrawable());
    EXPECT_EQ(cache()->getKeyForTexture(texture), fullPath);
    EXPECT_EQ(texture->getPath(), fullPath);

    // Lookups by either spelling return the same pointer, and the count of 1 shows that none of
    // them loaded a second copy.
    EXPECT_EQ(cache()->addImage("img/cake.png"), texture);
    EXPECT_EQ(cache()->addImage(fullPath), texture);
    EXPECT_EQ(cache()->getTextureForKey("img/cake.png"), texture);
    EXPECT_EQ(cache()->getTextureForKey(fullPath), texture);
    EXPECT_EQ(cache()->getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, TheFirstSearchPathThatHoldsThePictureWins) {
    testing_support::writePng(folder(), "second/pic.png", 2, 2);
    testing_support::writePng(folder(), "first/pic.png", 4, 4);
    // The order of this list decides, not the order in which the files were written. The widths, 4
    // against 2, tell which file was loaded.
    engine::FileUtility::getInstance()->setSearchPaths({folder() + "first/", folder() + "second/"});
    Texture* texture = cache()->addImage("pic.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 4);
    EXPECT_EQ(cache()->getKeyForTexture(texture), folder() + "first/pic.png");
}

TEST_F(TextureCacheTest, AMissingPictureGivesNullAndALogLine) {
    EXPECT_EQ(cache()->addImage("nowhere.png"), nullptr);
    // An empty name gets the same null answer as a name that no file has, and neither leaves an
    // entry behind.
    EXPECT_EQ(cache()->addImage(""), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("nowhere.png"), nullptr);
    EXPECT_FALSE(logLinesWith("nowhere.png").empty());
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, PicturesMadeInMemoryAreCachedUnderTheirKey) {
    engine::Image image;
    // 3 × 2 pixels at 4 bytes each need a buffer of 24 bytes.
    ASSERT_TRUE(image.initWithRgbaData(std::vector<unsigned char>(3 * 2 * 4, 255), 3, 2, false));
    Texture* texture = cache()->addImage(image, "grey copy");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(cache()->getTextureForKey("grey copy"), texture);
    // A known key wins over the image passed with it: the empty image still yields the cached
    // texture here, but gives null under a new key.
    EXPECT_EQ(cache()->addImage(engine::Image(), "grey copy"), texture);
    EXPECT_EQ(cache()->addImage(engine::Image(), "nothing"), nullptr);
}

TEST_F(TextureCacheTest, RemovesByKeyAndByTexture) {
    testing_support::writePng(folder(), "a.png", 2, 2);
    std::string fullB = testing_support::writePng(folder(), "b.png", 2, 2);
    Texture* a = cache()->addImage("a.png");
    Texture* b = cache()->addImage("b.png");
    cache()->removeTextureForKey("a.png");
    EXPECT_EQ(cache()->getTextureForKey("a.png"), nullptr);
    cache()->removeTexture(b);
    EXPECT_EQ(cache()->getTextureForKey(fullB), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    // Neither an unknown key nor a null texture is an error for the cache; the check is that both
    // calls return.
    cache()->removeTextureForKey("never there.png");
    cache()->removeTexture(nullptr);
    // Compares the two addresses only; the textures themselves are not read after their removal.
    EXPECT_NE(a, b);
}

TEST_F(TextureCacheTest, RemovingUnusedTexturesKeepsThoseInUse) {
    testing_support::writePng(folder(), "used.png", 2, 2);
    testing_support::writePng(folder(), "unused.png", 2, 2);
    Retained<engine::Sprite> sprite(engine::Sprite::create("used.png"));
    ASSERT_TRUE(sprite);
    cache()->addImage("unused.png");
    // References still waiting in the autorelease pool would make unused.png look as if it were in
    // use, so they have to go first.
    drainPool();

    cache()->removeUnusedTextures();
    EXPECT_NE(cache()->getTextureForKey("used.png"), nullptr);
    EXPECT_EQ(cache()->getTextureForKey("unused.png"), nullptr);
}

TEST_F(TextureCacheTest, DescribesWhatItHolds) {
    std::string fullPath = testing_support::writePng(folder(), "big.png", 64, 32);
    testing_support::writePng(folder(), "small.png", 2, 2);
    cache()->addImage("big.png");
    cache()->addImage("small.png");
    std::string info = cache()->getCachedTextureInfo();
    EXPECT_NE(info.find("\"" + fullPath + "\""), std::string::npos) << info;
    // 64 × 32 pixels at 4 bytes are 8192 bytes, or 8 KB. The 2 × 2 picture adds only 16 bytes, so
    // the total below also reads 8 KB.
    EXPECT_NE(info.find("64x32 RGBA8888 8 KB"), std::string::npos) << info;
    EXPECT_NE(info.find("2 textures, 8 KB in all"), std::string::npos) << info;
}

TEST_F(TextureCacheTest, AReleasedTextureKeepsItsSizeAndDrawsNothing) {
    std::vector<unsigned> deleted;
    // Takes the place of the GL delete call and records the names it is given, so the release can
    // be checked without a GL context.
    Texture::setGLNameReleaser([&deleted](unsigned name) { deleted.push_back(name); });
    testing_support::writePng(folder(), "screen.png", 30, 20);
    Retained<engine::Sprite> sprite(engine::Sprite::create("screen.png"));
    ASSERT_TRUE(sprite);
    Texture* texture = sprite->getTexture();
    // Acts as if the texture had been uploaded under name 7, which the release must hand to the
    // releaser.
    texture->setGLName(7);

    // The way screens let go of their big pictures: keep, remove from the cache, free the GL memory.
    Retained<Texture> kept(cache()->getTextureForKey("screen.png"));
    cache()->removeTextureForKey("screen.png");
    kept->releaseGLTexture();
    // The sprite still holds the texture, so the raw pointer stays valid for the checks below.
    kept = nullptr;

    EXPECT_EQ(deleted, std::vector<unsigned>{7});
    EXPECT_EQ(texture->getGLName(), 0u);
    EXPECT_TRUE(texture->isGLReleased());
    EXPECT_FALSE(texture->isDrawable());
    EXPECT_TRUE(texture->getImage().getData().empty());
    EXPECT_EQ(texture->getMemoryBytes(), 0u);
    // The size outlives the pixels, so a sprite that is still on screen keeps its dimensions after
    // the memory is freed.
    EXPECT_EQ(texture->getContentSize(), Size(30, 20));
    EXPECT_EQ(sprite->getContentSize(), Size(30, 20));
    // Letting the sprite go must not hand over name 7 a second time, so the list of deletions
    // stays at one entry.
    sprite = nullptr;
    EXPECT_EQ(deleted.size(), 1u);
    // The releaser is static state and refers to the local vector; left in place, a later release
    // would write to a vector that is gone.
    Texture::setGLNameReleaser({});
}

TEST_F(TextureCacheTest, AFrameKeepsItsTextureAliveAfterTheCacheDropsIt) {
    testing_support::writePng(folder(), "sheet.png", 16, 8);
    // The frame takes its own reference while the cache still owns the texture; taken later, there
    // might be nothing left to hold.
    Retained<engine::SpriteFrame> frame(
        engine::SpriteFrame::createWithTexture(cache()->addImage("sheet.png"), engine::Rect(0, 0, 8, 8)));
    cache()->removeAllTextures();
    drainPool();
    ASSERT_NE(frame->getTexture(), nullptr);
    // With the cache emptied and the pool drained, the frame is the one owner left, so the count
    // is exactly 1.
    EXPECT_EQ(frame->getTexture()->referenceCount(), 1u);
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), 16);
    Retained<engine::Sprite> sprite(engine::Sprite::createWithSpriteFrame(frame.get()));
    EXPECT_EQ(sprite->getTexture(), frame->getTexture());
}

TEST_F(TextureCacheTest, AnAsyncLoadCompletesOnTheMainThreadAtALaterTick) {
    std::string fullPath = testing_support::writePng(folder(), "later.png", 12, 6);
    std::vector<Texture*> delivered;
    cache()->addImageAsync("later.png", [&delivered](Texture* texture) { delivered.push_back(texture); });
    EXPECT_TRUE(delivered.empty());

    ASSERT_TRUE(cache()->waitForAsyncLoads(loaderTimeout));
    // The loader has finished, yet there is neither a callback nor a cache entry: both come from
    // the main thread, in the tick below.
    EXPECT_TRUE(delivered.empty());
    EXPECT_EQ(cache()->getTextureForKey(fullPath), nullptr);

    tick(0);
    ASSERT_EQ(delivered.size(), 1u);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0]->getPixelsWide(), 12);
    EXPECT_EQ(cache()->getTextureForKey("later.png"), delivered[0]);
    // Another tick must not deliver the same completion again.
    tick(0);
    EXPECT_EQ(delivered.size(), 1u);
}

TEST_F(TextureCacheTest, AsyncRequestsForOneFileShareOneDecode) {
    std::vector<unsigned char> bytes = readBytes(testing_support::writePng(folder(), "plain.png", 5, 5));
    // XOR with 0x33 makes the PNG unreadable until the decode function applies the same mask
    // again, so each load of the file has to go through the counter below.
    for (unsigned char& byte : bytes) byte ^= 0x33;
    writeBytes("shared.png", bytes);
    // Atomic because the decode function can run on the loader thread.
    std::atomic<int> decodes{0};
    engine::FileUtility::getInstance()->setDataDecodeFunction(
        [&decodes](const std::string&, unsigned char* data, long* size, int param) {
            ++decodes;
            for (long i = 0; i < *size; ++i) data[i] ^= static_cast<unsigned char>(param);
        });
    // This 0x33 arrives as param in the function above, so it has to equal the mask applied to the
    // bytes.
    engine::FileUtility::getInstance()->enableDataDecode("png", 0x33);

    std::vector<Texture*> delivered;
    auto record = [&delivered](Texture* texture) { delivered.push_back(texture); };
    cache()->addImageAsync("shared.png", record);
    // No tick has run since the first request, so nothing is cached yet and this one has to join
    // the load already under way.
    cache()->addImageAsync("shared.png", record);
    finishAsyncLoads();

    ASSERT_EQ(delivered.size(), 2u);
    ASSERT_NE(delivered[0], nullptr);
    EXPECT_EQ(delivered[0], delivered[1]);
    EXPECT_EQ(delivered[0]->getPixelsWide(), 5);
    EXPECT_EQ(decodes.load(), 1);
}

TEST_F(TextureCacheTest, AsyncRequestsForCachedOrMissingPicturesStillAnswerAtATick) {
    testing_support::writePng(folder(), "ready.png", 3, 3);
    Texture* ready = cache()->addImage("ready.png");
    std::vector<Texture*> delivered;
    auto record = [&delivered](Texture* texture) { delivered.push_back(texture); };
    cache()->addImageAsync("ready.png", record);
    cache()->addImageAsync("absent.png", record);
    // Even a cached picture is not answered inside the call, so a caller can finish its own setup
    // before its callback runs.
    EXPECT_TRUE(delivered.empty());
    finishAsyncLoads();
    // Answers arrive in the order of the requests, with null for the picture that does not exist.
    EXPECT_EQ(delivered, (std::vector<Texture*>{ready, nullptr}));
}

TEST_F(TextureCacheTest, AnUndecodablePictureAnswersNull) {
    // The file exists but its four bytes are no picture, so this reaches the failing decode rather
    // than the missing-file case.
    writeBytes("junk.png", {1, 2, 3, 4});
    std::vector<Texture*> delivered;
    cache()->addImageAsync("junk.png", [&delivered](Texture* texture) { delivered.push_back(texture); });
    finishAsyncLoads();
    EXPECT_EQ(delivered, std::vector<Texture*>{nullptr});
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, UnboundCallbacksAreNotCalledButThePictureIsCached) {
    testing_support::writePng(folder(), "a.png", 2, 2);
    int calls = 0;
    cache()->addImageAsync("a.png", [&calls](Texture*) { ++calls; });
    // Drops the callback but not the load, whose result still enters the cache at the tick.
    cache()->unbindImageAsync("a.png");
    finishAsyncLoads();
    EXPECT_EQ(calls, 0);
    EXPECT_NE(cache()->getTextureForKey("a.png"), nullptr);
}

TEST_F(TextureCacheTest, ACacheDestroyedBeforeTheTickDropsTheCompletion) {
    testing_support::writePng(folder(), "a.png", 2, 2);
    int calls = 0;
    cache()->addImageAsync("a.png", [&calls](Texture*) { ++calls; });
    ASSERT_TRUE(cache()->waitForAsyncLoads(loaderTimeout));
    // Falls between the end of the load and the tick that would deliver it, so a completion is
    // left over for a cache that is gone.
    TextureCache::destroyInstance();
    tick(0);
    EXPECT_EQ(calls, 0);
    // The late completion must not slip its picture into the instance fetched here either.
    EXPECT_EQ(cache()->getTextureCount(), 0u);
}

// A node that asks for its picture and unbinds the request in its destructor, as sprites
// loading in the background do.
class PictureWaiter : public engine::Node {
public:
    // The callback holds a plain pointer, not a reference, so a pending request does not keep the
    // node alive. The node is autoreleased: unless a caller retains it, draining the pool destroys
    // it. The counter behind calls must outlive the request.
    static PictureWaiter* create(const std::string& picture, int* calls) {
        auto* waiter = new PictureWaiter(picture);
        waiter->init();
        waiter->autorelease();
        TextureCache::getInstance()->addImageAsync(picture, [waiter, calls](Texture*) {
            ++*calls;
            waiter->setTag(7);  // touches the node: must never run once it is gone
        });
        return waiter;
    }
    // Requests are called off by picture name, which is why the node keeps the same string it was
    // created with.
    ~PictureWaiter() override { TextureCache::getInstance()->unbindImageAsync(picture_); }

private:
    explicit PictureWaiter(std::string picture) : picture_(std::move(picture)) {}
    std::string picture_;
};

TEST_F(TextureCacheTest, UnbindingCallsOffACompletionAlreadyQueuedForTheMainThread) {
    testing_support::writePng(folder(), "ready.png", 3, 3);
    cache()->addImage("ready.png");
    int calls = 0;
    // Cached or missing, the answer is queued for the next tick at once; the waiters die first.
    for (const char* picture : {"ready.png", "absent.png"}) {
        SCOPED_TRACE(picture);
        PictureWaiter::create(picture, &calls);
        // Nobody retained the waiter, so the drain destroys it and its destructor unbinds the
        // request before the tick below.
        drainPool();
        finishAsyncLoads();
        EXPECT_EQ(calls, 0);
    }
    // Unbinding one picture leaves the others' answers alone.
    int otherCalls = 0;
    cache()->addImageAsync("ready.png", [&calls](Texture*) { ++calls; });
    cache()->addImageAsync("absent.png", [&otherCalls](Texture*) { ++otherCalls; });
    cache()->unbindImageAsync("ready.png");
    finishAsyncLoads();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(otherCalls, 1);
    cache()->addImageAsync("ready.png", [&calls](Texture*) { ++calls; });
    // Calls off everything at once, without naming a picture.
    cache()->unbindAllImageAsync();
    finishAsyncLoads();
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace gfx_test
