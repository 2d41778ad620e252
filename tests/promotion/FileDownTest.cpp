/*
 * Runs a real CFileDown against the loopback server and checks the file it leaves, its two
 * callbacks and its log lines. A test starts a transfer, waits in real time until the worker has
 * ended, and then steps the clock, because the outcome is reported on the main thread after a
 * delay and not by the worker itself. The callbacks and the test body share the two counters of
 * the fixture class, so the downloader has to be gone before the fixture is.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "PromotionFixture.h"
#include "engine/action/CallFunction.h"
#include "promotion/CFileDown.h"

namespace promotion_test {
namespace {

// Bounds the waits in real time, so a stuck worker gives a failed assertion and not a run that
// hangs.
constexpr auto kWorkerLimit = std::chrono::seconds(10);

class FileDownTest : public PromotionFixture {
protected:
    // The release comes before the base teardown, while the counters that the callbacks reach
    // through this still exist. A test that has released the downloader itself sets the pointer to
    // null, which prevents a second release here.
    void TearDown() override {
        if (download) download->release();
        download = nullptr;
        PromotionFixture::TearDown();
    }

    // A downloader that counts its two outcomes.
    CFileDown* makeDownload() {
        // Overwrites the pointer without a release, so a second call in one test has to be
        // preceded by a release of the former downloader, as in the loop over the failures.
        download = new CFileDown();
        download->setFinishedCallback(engine::CallFunction::create([this] { ++finished; }));
        download->setErrorCallback(engine::CallFunction::create([this] { ++failed; }));
        return download;
    }

    // Waits in real time, without stepping the clock, until the worker has ended.
    bool waitForWorker() const {
        const auto deadline = std::chrono::steady_clock::now() + kWorkerLimit;
        while (download->isTransferring()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    CFileDown* download = nullptr;
    int finished = 0;
    int failed = 0;
};

TEST_F(FileDownTest, AFinishedTransferKeepsTheFileAndReportsOneSecondAfterItEnded) {
    const std::string bytes = serveIcon("/i/a.png");
    const std::string target = folder.file("icon.png");
    makeDownload()->download(root() + "/i/a.png", target, true);
    ASSERT_TRUE(waitForWorker());
    // Size and file can be checked before any tick: they are complete when the worker ends, and
    // just the report waits for the clock.
    EXPECT_EQ(download->getCurDownSize(), static_cast<int>(bytes.size()));
    EXPECT_EQ(folder.read("icon.png"), bytes);
    EXPECT_EQ(folder.list(), (std::vector<std::string>{"icon.png", "served", "settings.sqlite"}))
        << "the partial file was renamed onto the save path";

    tick(0);  // the outcome reaches the main thread
    // The steps add up to 0.9 s, short of the one-second delay, and then to 1.1 s, past it. The
    // margin on both sides keeps the step size from deciding the result.
    tickFor(0.9f);
    EXPECT_EQ(finished, 0) << "not before 1.0 s";
    tickFor(0.2f);
    EXPECT_EQ(finished, 1);
    tickFor(2);
    EXPECT_EQ(finished, 1) << "once";
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(log->contains("down from:" + root() + "/i/a.png"));
    EXPECT_TRUE(log->contains("finished"));
}

TEST_F(FileDownTest, EveryFailureReachesTheErrorCallbackAndLeavesTheOldFileAlone) {
    testing_support::LoopbackRoute slow;
    slow.delay = std::chrono::milliseconds(3000);
    slow.body = "late";
    server.setRoute("/slow.png", slow);
    testing_support::LoopbackRoute cut;
    cut.closeWithoutReply = true;
    server.setRoute("/cut.png", cut);
    serveBytes("/missing.png", "<html>not found</html>", 404);
    serveBytes("/broken.png", "<html>error</html>", 500);
    // One byte over the limit is the smallest body that has to be refused.
    serveBytes("/huge.png", std::string(CFileDown::kMaxFileBytes + 1, 'x'));
    // Both limits lie far below the 3 s delay of the slow route, so that case ends by time-out and
    // not with the late body. The setting is static and therefore holds for each downloader the
    // loop makes.
    CFileDown::setTransferTimeouts(1, 0.3);

    struct Case {
        const char* what;
        std::string url;
        std::string log;
    };
    for (const Case& c :
         {Case{"not found", root() + "/missing.png", "status 404"},
          Case{"server error", root() + "/broken.png", "status 500"},
          Case{"time-out", root() + "/slow.png", "down failed"}, Case{"broken off", root() + "/cut.png", "down failed"},
          Case{"too large", root() + "/huge.png", "down failed"},
          Case{"no such host scheme", "ftp://127.0.0.1/x.png", "down failed"}}) {
        SCOPED_TRACE(c.what);
        // Each case gets a new log, or the "down error" of the case before would satisfy this one.
        log.emplace();
        finished = failed = 0;
        folder.write("icon.png", "old icon");
        makeDownload()->download(c.url, folder.file("icon.png"), true);
        ASSERT_TRUE(waitForWorker());
        tick(0);
        tickFor(1.1f);
        EXPECT_EQ(failed, 1);
        EXPECT_EQ(finished, 0);
        EXPECT_EQ(folder.read("icon.png"), "old icon");
        for (const std::string& name : folder.list())
            EXPECT_EQ(name.find(".part"), std::string::npos) << "no partial file is left: " << name;
        EXPECT_TRUE(log->contains(c.log));
        EXPECT_TRUE(log->contains("down error"));
        download->release();
        download = nullptr;
    }
}

TEST_F(FileDownTest, AFileThatCannotBeMadeIsAFailureTheOwnerHears) {
    makeDownload()->download(root() + "/i/a.png", folder.file("no/such/folder/icon.png"), true);
    ASSERT_TRUE(waitForWorker());
    tick(0);
    tickFor(1.1f);
    EXPECT_EQ(failed, 1);
    EXPECT_TRUE(log->contains("create file faild"));
    // No request was seen, so the file is opened before the server is asked.
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(FileDownTest, DestroyingADownloaderMidTransferStopsItsWorkerAndNothingIsReported) {
    testing_support::LoopbackRoute slow;
    slow.delay = std::chrono::milliseconds(5000);
    slow.body = "late";
    server.setRoute("/slow.png", slow);
    makeDownload()->download(root() + "/slow.png", folder.file("icon.png"), true);
    // Waiting for the request to arrive makes sure that the release below meets a running
    // transfer.
    ASSERT_TRUE(server.waitForRequests(1, kWorkerLimit));
    const auto start = std::chrono::steady_clock::now();
    download->release();
    download = nullptr;
    // The reply is due after 5 s. A release that just waited for the worker to finish would take
    // about that long, so less than 4 s shows that the transfer was cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4)) << "the transfer was aborted";
    tickFor(2);
    EXPECT_EQ(finished + failed, 0);
    EXPECT_EQ(folder.list(), std::vector<std::string>{"settings.sqlite"}) << "no icon and no partial file";
}

TEST_F(FileDownTest, TheFinishedCallbackMayDropTheLastReferenceToItsDownloader) {
    serveIcon("/i/a.png");
    // A local pointer is used here because the callback gives up the last reference; through the
    // download member, TearDown would release it a second time.
    CFileDown* owned = new CFileDown();
    owned->setFinishedCallback(engine::CallFunction::create([&] {
        ++finished;
        owned->release();
    }));
    owned->download(root() + "/i/a.png", folder.file("icon.png"), true);
    ASSERT_TRUE(tickUntil([&] { return finished == 1; }));
    // Steps on after the downloader is gone, so a schedule entry that still pointed to it would be
    // run here.
    tickFor(1);
    EXPECT_EQ(finished, 1);
}

}  // namespace
}  // namespace promotion_test
