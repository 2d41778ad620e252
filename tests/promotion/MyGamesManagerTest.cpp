/*
 * Follows CMyGamesManager from a list request through the parsed reply and the icon downloads to
 * the ready list and the finished callback. A record whose icon is already on disk is ready at
 * once; the others wait for a chain that fetches one icon after another, and the callback runs
 * when the chain ends. Tests either send a real request and tick until finishedRuns moves, or hand
 * a body straight to the parser and look at the result immediately. Further tests cover event
 * requests, the back-off after an empty list, teardown during a transfer and the language folder.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "PromotionFixture.h"
#include "engine/action/CallFunction.h"
#include "engine/base/Language.h"
#include "engine/fs/FileUtility.h"
#include "engine/net/HttpClient.h"
#include "promotion/CAdPopView.h"
#include "promotion/CFileDown.h"
#include "promotion/CHttpServer.h"
#include "promotion/CMyGamesManager.h"
#include "promotion/PromotionIconFolder.h"
#include "support/PictureFixtures.h"

namespace promotion_test {
namespace {

constexpr auto kServerLimit = std::chrono::seconds(10);
// Long enough for a request that was sent to have reached the loopback server.
constexpr auto kQuietSpell = std::chrono::milliseconds(200);

class MyGamesManagerTest : public PromotionFixture {
protected:
    // Passes on the manager's reference, so a test that compares the list before and after a reply
    // has to take a copy.
    const std::vector<sGamesInfo*>& ready() { return manager()->getGamesInfoByType(CMyGamesManager::eFullScreen); }
    std::vector<std::string> readyNames() {
        std::vector<std::string> names;
        for (const sGamesInfo* record : ready()) names.push_back(record->name);
        return names;
    }
    // Parses a reply as the full-screen handler does.
    void reply(const std::string& body) { manager()->onFullScreenFinished(body); }
    // Two games whose icons are already on disk, so their reply makes them ready at once.
    void makeTwoReady() {
        // The icons must be on disk before the reply is parsed; otherwise the records would wait
        // for a download and the check below would find an empty list.
        preloadIcon("/i/a.png");
        preloadIcon("/i/b.png");
        reply(replyOf({{"A", "store://a", "/i/a.png", "sa"}, {"B", "store://b", "/i/b.png", "sb"}}));
        // A fatal failure here returns from this helper and not from the test that called it.
        ASSERT_EQ(readyNames(), (std::vector<std::string>{"A", "B"}));
    }
};

TEST_F(MyGamesManagerTest, AGoodReplyFetchesTheIconsOneAfterAnotherAndRunsTheCallbackOnce) {
    // The two pictures differ in size and so in their bytes, which lets the file checks at the end
    // notice if the icons were swapped.
    const std::string iconA = serveIcon("/i/a.png", 40, 30);
    const std::string iconB = serveIcon("/i/b.png", 50, 20);
    serveList(replyOf({{"A1;A2", "store://a", "/i/a.png", "sa"}, {"B", "store://b", "/i/b.png", "sb"}}));
    // Of these three entries the two with the maker's word are kept, each without its semicolon
    // and number, so the request carries two names joined by an encoded comma.
    java_host::setInstalledApps("x.quillbay.one;1,y.other;2,z.quillbay.two;3");
    manager()->setFilterString("Crumbleton");
    countFinishedRuns();
    manager()->doReauestRecommendGames();
    // Checked before the first tick, so this holds from the request on and does not depend on a
    // reply.
    EXPECT_TRUE(CAdPopView::getEnableShowEvent());
    ASSERT_TRUE(tickUntil([&] { return finishedRuns == 1; }));

    // The exact order matters: the list is asked for first, then the icons in the order of the
    // reply.
    EXPECT_EQ(targetsTo(), (std::vector<std::string>{
                               "/api/MyAdRequestEvent?sn=Android_Crumbleton&installed=x.quillbay.one%2Cz.quillbay.two",
                               "/i/a.png", "/i/b.png"}))
        << "the installed list is the host's apps with the maker's word, encoded";
    EXPECT_EQ(server.requests().front().method, "POST");
    ASSERT_EQ(ready().size(), 2u);
    const sGamesInfo* first = ready()[0];
    EXPECT_EQ(first->name, "A2") << "the name after the first ';' on a device that is not Chinese";
    EXPECT_EQ(first->storeUrl, "store://a");
    EXPECT_EQ(first->sn, "sa");
    EXPECT_EQ(first->imgUrl, root() + "/i/a.png");
    EXPECT_EQ(first->localPath, iconFileOf("/i/a.png"));
    EXPECT_TRUE(PromotionIconFolder::holds(first->localPath));
    EXPECT_EQ(folder.read(first->localPath), iconA);
    EXPECT_EQ(folder.read(ready()[1]->localPath), iconB);
    EXPECT_EQ(manager()->getDownloadCount(), 0u);
    // Two more seconds are longer than the one-second delay of a download report, so a second run
    // of the callback would be seen.
    tickFor(2);
    EXPECT_EQ(finishedRuns, 1);
}

TEST_F(MyGamesManagerTest, NamesFollowTheDeviceLanguage) {
    struct Case {
        const char* name;
        engine::Language language;
        const char* expected;
    };
    preloadIcon("/i/a.png");
    // The name is split at its first semicolon. "X;Y;Z" gives "X" on a Chinese device and "Y;Z" on
    // others, while a name without a semicolon is used whole.
    for (const Case& c : {Case{"X;Y", engine::Language::Chinese, "X"}, Case{"X;Y", engine::Language::English, "Y"},
                          Case{"X;Y;Z", engine::Language::Chinese, "X"}, Case{"X;Y;Z", engine::Language::French, "Y;Z"},
                          Case{"Whole", engine::Language::Chinese, "Whole"}, Case{"", engine::Language::English, ""}}) {
        // Has to be set before the reply, because the record stores the name that was already
        // chosen for the language.
        engine::setCurrentLanguage(c.language);
        reply(replyOf({{c.name, "store://a", "/i/a.png", "sa"}}));
        EXPECT_EQ(readyNames(), std::vector<std::string>{c.expected}) << c.name;
    }
}

TEST_F(MyGamesManagerTest, ElementsLackingAFieldAreSkippedAndTheCodeMustBe200WhenANumber) {
    preloadIcon("/i/a.png");
    struct Case {
        const char* what;
        std::string body;
        std::vector<std::string> names;
    };
    // Holds the other two required fields, so adding a Name of type text makes an element
    // complete.
    const std::string full = "\"StoreUrl\":\"s\",\"ImgUrlSmall\":\"/i/a.png\"";
    for (const Case& c : {
             // A missing Code and a Code given as text are both accepted, even "500". In the case
             // of skipped elements the first has no Name, the second has a number as Name, B lacks
             // its StoreUrl, C lacks its icon path and 7 is no object, so D alone remains.
             Case{"no Code", "{\"Data\":[{\"Name\":\"A\"," + full + "}]}", {"A"}},
             Case{"Code as text", "{\"Code\":\"500\",\"Data\":[{\"Name\":\"A\"," + full + "}]}", {"A"}},
             Case{"no SN gives an empty sn", "{\"Code\":200,\"Data\":[{\"Name\":\"A\"," + full + "}]}", {"A"}},
             Case{"skipped elements",
                  "{\"Code\":200,\"Data\":[{\"StoreUrl\":\"s\",\"ImgUrlSmall\":\"/i/a.png\"},"
                  "{\"Name\":1," +
                      full +
                      "},{\"Name\":\"B\",\"ImgUrlSmall\":\"/i/a.png\"},{\"Name\":\"C\",\"StoreUrl\":\"s\"},"
                      "7,{\"Name\":\"D\"," +
                      full + "}]}",
                  {"D"}},
             Case{"empty Data", "{\"Code\":200,\"Data\":[]}", {}},
         }) {
        SCOPED_TRACE(c.what);
        finishedRuns = 0;
        countFinishedRuns();
        reply(c.body);
        EXPECT_EQ(readyNames(), c.names);
        EXPECT_EQ(finishedRuns, 1) << "the callback runs at once when nothing needs fetching";
        // None of the bodies has an SN, so its absence leaves the field empty and does not cost
        // the record its place.
        for (const sGamesInfo* record : ready()) EXPECT_EQ(record->sn, "");
    }
}

TEST_F(MyGamesManagerTest, ABadReplyLeavesAGoodReadyListAsItWas) {
    makeTwoReady();
    countFinishedRuns();
    // Compares pointers and not names, so a list that was thrown away and rebuilt with equal
    // records would fail too.
    const std::vector<sGamesInfo*> before = ready();
    // The bodies fail at different stages: text that is not JSON, a wrong top-level type, a
    // refused Code, Data that is missing or not an array, and JSON that breaks off.
    for (const std::string& body :
         {std::string("HttpError"), std::string(), std::string("<html>oops</html>"), std::string("{}"),
          std::string("[]"), std::string("{\"Code\":500,\"Data\":[]}"), std::string("{\"Code\":200}"),
          std::string("{\"Code\":200,\"Data\":{\"Name\":\"A\"}}"), std::string("{\"Code\":200,\"Data\":[")}) {
        reply(body);
        EXPECT_EQ(ready(), before) << body;
    }
    EXPECT_EQ(finishedRuns, 0);
    EXPECT_TRUE(log->contains("error:<html>oops</html>"));
}

TEST_F(MyGamesManagerTest, ANewReplyRetiresTheOldRecordsButKeepsThemAlive) {
    makeTwoReady();
    const sGamesInfo* shown = ready().front();
    // An empty Data array with a good Code is a valid reply, so unlike the broken bodies above it
    // does clear the ready list.
    reply(replyOf({}));
    EXPECT_TRUE(ready().empty());
    // A pop-up may still hold a retired record: it must stay readable (the address checker
    // would catch it otherwise).
    EXPECT_EQ(shown->name, "A");
}

TEST_F(MyGamesManagerTest, IconPathsThatCouldLeaveTheServerOrTheIconFolderAreHarmless) {
    // A file of the writable folder that a reply names: it must be neither reused nor deleted.
    const std::string writable = engine::FileUtility::getInstance()->getWritablePath();
    const std::string keep = writable + "keep.png";
    ASSERT_TRUE(engine::FileUtility::getInstance()->writeStringToFile("precious", keep));
    serveBytes("/keep.png", "<html>not a picture</html>");
    serveList(replyOf({{"Host", "s", "@evil.example/x.png", "1"},
                       {"Dot", "s", ".evil.example/x.png", "2"},
                       {"Port", "s", ":1/x.png", "3"},
                       {"Slashes", "s", "//evil.example/x.png", "4"},
                       {"Space", "s", "/a b.png", "5"},
                       {"Keep", "s", "/keep.png", "6"},
                       {"Up", "s", "/../../keep.png", "7"}}));
    countFinishedRuns();
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    ASSERT_TRUE(tickUntil([&] { return finishedRuns == 1; }));

    // Five records are dropped with their paths. Ready means that a file was fetched, not that it
    // is a picture, as the body served for /keep.png is HTML. The name inside the server path has
    // no say in where the local file goes.
    EXPECT_EQ(readyNames(), (std::vector<std::string>{"Keep", "Up"}));
    for (const std::string& target : targetsTo()) EXPECT_EQ(target.find("evil"), std::string::npos) << target;
    for (const sGamesInfo* record : ready()) {
        EXPECT_TRUE(PromotionIconFolder::holds(record->localPath)) << record->localPath;
        EXPECT_NE(record->localPath, keep);
    }
    EXPECT_EQ(folder.read(keep), "precious");
    EXPECT_TRUE(log->contains("promotion icon path rejected: @evil.example/x.png"));
}

TEST_F(MyGamesManagerTest, IconsThatCannotBeFetchedAreDroppedAndTheChainGoesOn) {
    serveBytes("/i/missing.png", "<html>404</html>", 404);
    testing_support::LoopbackRoute slow;
    slow.delay = std::chrono::milliseconds(3000);
    server.setRoute("/i/slow.png", slow);
    testing_support::LoopbackRoute cut;
    cut.closeWithoutReply = true;
    server.setRoute("/i/cut.png", cut);
    serveIcon("/i/good.png");
    // Shorter than the 3 s delay of the slow icon, and set before the request because the chain
    // starts its downloads by itself later on.
    CFileDown::setTransferTimeouts(1, 0.3);
    // The good icon comes last, so it is reached when the chain has gone on after each of the
    // three failures.
    serveList(replyOf({{"Missing", "s", "/i/missing.png", "1"},
                       {"Slow", "s", "/i/slow.png", "2"},
                       {"Cut", "s", "/i/cut.png", "3"},
                       {"Good", "s", "/i/good.png", "4"}}));
    countFinishedRuns();
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    ASSERT_TRUE(tickUntil([&] { return finishedRuns == 1; }));
    EXPECT_EQ(readyNames(), std::vector<std::string>{"Good"});
    EXPECT_EQ(manager()->getDownloadCount(), 0u);
    EXPECT_FALSE(engine::FileUtility::getInstance()->isFileExist(iconFileOf("/i/missing.png")))
        << "an error page is not kept as an icon";
}

TEST_F(MyGamesManagerTest, TwoRecordsOfOneIconShareOneFileAndOneTransfer) {
    serveIcon("/i/a.png");
    serveList(replyOf({{"A", "s", "/i/a.png", "1"}, {"B", "s", "/i/a.png", "2"}}));
    countFinishedRuns();
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    ASSERT_TRUE(tickUntil([&] { return finishedRuns == 1; }));
    EXPECT_EQ(readyNames(), (std::vector<std::string>{"A", "B"}));
    // Both records name the same server path and so the same local file; one transfer makes both
    // of them ready.
    EXPECT_EQ(targetsTo("/i/a.png").size(), 1u);
}

TEST_F(MyGamesManagerTest, AReplyWhileAnIconIsStillComingRunsTwoChainsThatEachEndOnce) {
    testing_support::LoopbackRoute slow;
    // Keeps the first icon on its way long enough for the second reply to be parsed.
    slow.delay = std::chrono::milliseconds(400);
    slow.body = folder.read(testing_support::writePng(folder.path() + "served/", "slow.png", 10, 10));
    server.setRoute("/i/slow.png", slow);
    serveIcon("/i/b.png");
    countFinishedRuns();
    serveList(replyOf({{"Slow", "s", "/i/slow.png", "1"}}));
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    // The second reply must wait until the icon request has arrived, or the two chains might not
    // overlap.
    ASSERT_TRUE(tickUntil([&] { return !targetsTo("/i/slow.png").empty(); }));
    manager()->onFullScreenFinished(replyOf({{"B", "s", "/i/b.png", "2"}}));
    ASSERT_TRUE(tickUntil([&] { return finishedRuns == 2; }));
    // The second reply retired Slow, yet its chain runs to the end. B has no delay to sit through
    // and gets in first; then Slow is added behind it and the callback runs for the second time.
    EXPECT_EQ(readyNames(), (std::vector<std::string>{"B", "Slow"})) << "the late icon joins the newer list";
    EXPECT_EQ(manager()->getDownloadCount(), 0u);
}

TEST_F(MyGamesManagerTest, EventsAreEncodedAndTheirRepliesNeverReachAListParser) {
    makeTwoReady();
    // A reply that would empty the list if it were routed as the full-screen list's.
    testing_support::LoopbackRoute listLike;
    listLike.body = replyOf({});
    server.setRoute("/api/MyAdShowEvent", listLike);
    server.setRoute("/api/MyAdClickEvent", listLike);
    manager()->doRecommendGameShow("2");
    manager()->doRecommendGameClisk("a&b=c #d");
    ASSERT_TRUE(server.waitForFinishedExchanges(2, kServerLimit));
    // The replies have to be delivered before the list is checked, or it would look unchanged
    // simply because nothing had arrived.
    tickFor(0.5f);
    EXPECT_EQ(readyNames(), (std::vector<std::string>{"A", "B"}));
    // Both events go out at once, so their order is open. In the second sn the &, =, space and #
    // are encoded; a bare & would start a new parameter and a bare # would cut off the rest.
    EXPECT_THAT(targetsTo(),
                ::testing::UnorderedElementsAre("/api/MyAdShowEvent?sn=2", "/api/MyAdClickEvent?sn=a%26b%3Dc%20%23d"));
    for (const testing_support::RecordedRequest& request : server.requests()) EXPECT_EQ(request.method, "POST");
    // With no handler under the event's tag, its reply has nowhere to go, and so it cannot empty
    // the list.
    EXPECT_FALSE(CSingleton<CHttpServer>::m_this->hasHandler(CMyGamesManager::eventTag("2")));
}

TEST_F(MyGamesManagerTest, ErrorStatusesAndSlowListRepliesChangeNothing) {
    makeTwoReady();
    countFinishedRuns();
    // The body is a valid empty list that would clear the ready records if it were parsed, so the
    // test shows that the 503 status alone keeps it away.
    serveList("{\"Code\":200,\"Data\":[]}", 503);
    manager()->doReauestRecommendGames();
    ASSERT_TRUE(tickUntil([&] { return log->contains("HttpError:"); }));
    EXPECT_EQ(readyNames(), (std::vector<std::string>{"A", "B"}));

    testing_support::LoopbackRoute slow;
    slow.delay = std::chrono::milliseconds(3000);
    slow.body = replyOf({});
    server.setRoute("/api/Promotion", slow);
    // The limit of 0.3 s is far below the 3 s delay, and the late body would again empty the list.
    engine::HttpClient::getInstance()->setTotalTimeout(0.3);
    // The first half left an "HttpError:" in the log; without a new one the wait below would end
    // before the second request had failed.
    log.emplace();
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    ASSERT_TRUE(tickUntil([&] { return log->contains("HttpError:"); }));
    EXPECT_EQ(readyNames(), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(finishedRuns, 0);
}

TEST_F(MyGamesManagerTest, AfterAnEmptyListRequestsWaitForABackoffThatGrows) {
    serveList(replyOf({}));
    int asked = 0;
    // What a menu button does: every run asks again at once.
    manager()->setDownFinishedCall(engine::CallFunction::create([&] {
        ++asked;
        manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    }));
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    // The callback asks again within this run, when the back-off has already begun, so that
    // request is put off and not sent.
    ASSERT_TRUE(tickUntil([&] { return asked == 1; }));
    EXPECT_TRUE(manager()->isBackingOff());
    tickFor(CMyGamesManager::kFirstBackoffSeconds - 1);
    // False is the wanted outcome: the wait lasts its full spell in real time without seeing a
    // second request.
    EXPECT_FALSE(server.waitForRequests(2, kQuietSpell)) << "no request during the back-off";
    ASSERT_TRUE(tickUntil([&] { return asked == 2; })) << "the deferred request goes out once it is over";
    EXPECT_EQ(server.requests().size(), 2u);

    // One second more than the first back-off: if the pause had stayed the same, the third request
    // would be out by now. At twice the length there is still the first back-off less one second
    // to go.
    tickFor(CMyGamesManager::kFirstBackoffSeconds + 1);
    EXPECT_FALSE(server.waitForRequests(3, kQuietSpell)) << "the second back-off is twice as long";
    ASSERT_TRUE(tickUntil([&] { return asked == 3; }));
    EXPECT_EQ(server.requests().size(), 3u);
}

TEST_F(MyGamesManagerTest, AListWithGamesEndsTheBackoffGrowth) {
    serveList(replyOf({}));
    countFinishedRuns();
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    ASSERT_TRUE(tickUntil([&] { return finishedRuns == 1; }));
    EXPECT_TRUE(manager()->isBackingOff());
    // Both calls fall into the back-off and are merged. The later one decides what is sent: the
    // recommendation request goes out, and /api/Promotion keeps the single request from before.
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    manager()->doReauestRecommendGames();
    serveIcon("/i/a.png");
    // The new list can still be put in place here, because the deferred request has not left yet.
    serveList(replyOf({{"A", "s", "/i/a.png", "1"}}));
    tickFor(CMyGamesManager::kFirstBackoffSeconds);
    ASSERT_TRUE(tickUntil([&] { return finishedRuns == 2; }));
    EXPECT_EQ(targetsTo("/api/MyAdRequestEvent").size(), 1u) << "the requests asked for meanwhile go out as one";
    EXPECT_EQ(targetsTo("/api/Promotion").size(), 1u);
    // A list with games ends the waiting state, so the next request would not be deferred.
    EXPECT_FALSE(manager()->isBackingOff());
    EXPECT_EQ(readyNames(), std::vector<std::string>{"A"});
}

TEST_F(MyGamesManagerTest, DestroyingTheManagerMidTransferEndsTheDownloadSafely) {
    testing_support::LoopbackRoute slow;
    slow.delay = std::chrono::milliseconds(5000);
    server.setRoute("/i/slow.png", slow);
    serveList(replyOf({{"Slow", "s", "/i/slow.png", "1"}}));
    countFinishedRuns();
    manager()->doReauestGamesInfoByType(CMyGamesManager::eFullScreen);
    ASSERT_TRUE(tickUntil([&] { return !targetsTo("/i/slow.png").empty(); }));
    // The one download counted is the slow icon whose request has just reached the server, so the
    // manager is destroyed in the middle of it.
    EXPECT_EQ(manager()->getDownloadCount(), 1u);
    destroyPromotion();
    // Longer than the delay of a download report. The callback writes to the fixture, which
    // outlives the manager, so a late run would show in the counter.
    tickFor(2);
    EXPECT_EQ(finishedRuns, 0);
}

TEST_F(MyGamesManagerTest, TheLanguageFolderGoesOnTheSearchPath) {
    struct Case {
        engine::Language language;
        std::vector<engine::Language> registered;
        const char* folder;
    };
    using L = engine::Language;
    // The device language is used if it is registered. German is not, so the English folder is
    // taken instead. Korean is registered but has no folder, which leaves the path alone. The
    // names must match the manager's own strings letter by letter, portuguess included.
    for (const Case& c :
         {Case{L::Chinese, {L::Chinese, L::English}, "chinese"}, Case{L::English, {L::Chinese, L::English}, "english"},
          Case{L::German, {L::Chinese, L::English}, "english"}, Case{L::Portuguese, {L::Portuguese}, "portuguess"},
          Case{L::Korean, {L::Korean}, nullptr}}) {
        // Starts each case with one search path, so the folder added by the case before is not
        // counted.
        engine::FileUtility::getInstance()->setSearchPaths({folder.path()});
        // The registered languages are static and outlive the manager, so they have to be cleared
        // by hand.
        CMyGamesManager::m_useLanguages.clear();
        for (L registered : c.registered) CMyGamesManager::addLanguage(registered);
        engine::setCurrentLanguage(c.language);
        // Creating the manager is what extends the search path, so the languages must be set
        // before this call.
        manager();
        std::vector<std::string> paths = engine::FileUtility::getInstance()->getSearchPaths();
        if (c.folder) {
            // Fatal, because the next line reads the second entry.
            ASSERT_EQ(paths.size(), 2u);
            EXPECT_EQ(paths[1], engine::FileUtility::getInstance()->getResourceRoot() + c.folder + "/");
        } else {
            EXPECT_EQ(paths.size(), 1u) << "a registered language without a folder adds nothing";
        }
        // Without this the next case would get the existing manager back, and no folder would be
        // added for its language.
        destroyPromotion();
    }
}

}  // namespace
}  // namespace promotion_test
