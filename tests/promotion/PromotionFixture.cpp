/*
 * Runs the promotion code against a loopback HTTP server and a test folder, with process-wide
 * state reset on both sides of each test. A test scripts the server's answers as routes, steps the
 * engine clock while the network works, then looks at the recorded requests, the icon files or the
 * finished-run count. The singletons, caches and settings outlive the fixture object, so the order
 * of the resets matters.
 */
#include "PromotionFixture.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/action/CallFunction.h"
#include "engine/base/Language.h"
#include "engine/base/ReleasePool.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/AnimationCache.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/TextureCache.h"
#include "engine/net/HttpClient.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/FontCache.h"
#include "promotion/CAdPopView.h"
#include "promotion/CFileDown.h"
#include "promotion/CHttpServer.h"
#include "promotion/CMyGamesManager.h"
#include "promotion/PromotionIconFolder.h"
#include "promotion/PromotionServerRoot.h"
#include "support/PictureFixtures.h"

namespace promotion_test {

namespace {

constexpr auto kNetworkLimit = std::chrono::seconds(10);
constexpr auto kNetworkWait = std::chrono::milliseconds(1);

// Escapes just the quote and the backslash, so a"b becomes "a\"b"; other characters are copied as
// they stand.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void PromotionFixture::destroyCaches() {
    engine::AnimationCache::destroyInstance();
    engine::SpriteFrameCache::destroyInstance();
    engine::TextureCache::destroyInstance();
    engine::FontCache::destroyInstance();
    // Drained last, so anything the caches left in the pool is released here and not during a
    // later test.
    engine::ReleasePool::instance().drain();
}

std::string replyOf(const std::vector<Game>& games) {
    std::string data;
    for (const Game& game : games) {
        // The text is empty only before the first game, so commas fall between games and an empty
        // list gives "Data":[].
        if (!data.empty()) data += ",";
        data += "{\"Name\":" + quoted(game.name) + ",\"StoreUrl\":" + quoted(game.storeUrl) +
                ",\"ImgUrlSmall\":" + quoted(game.imgUrlSmall) + ",\"SN\":" + quoted(game.sn) + "}";
    }
    return "{\"Code\":200,\"Data\":[" + data + "]}";
}

void PromotionFixture::SetUp() {
    JavaHostFixture::SetUp();
    destroyCaches();
    engine::FileUtility::destroyInstance();
    // The manager's language folder is a relative search path: it lands inside the test folder.
    engine::FileUtility::getInstance()->setResourceRoot(folder.path());
    engine::FileUtility::getInstance()->setSearchPaths({folder.path()});
    engine::HttpClient::destroyInstance();
    // The stored root points the game at this test's server; an outer run's override must not win.
    unsetenv(promotion_root::kPromotionServerRootVariable);
    engine::SettingsStore::getInstance()->setStringForKey(promotion_root::kPromotionServerRootKey, root());
    engine::setCurrentLanguage(engine::Language::English);
    CAdPopView::setEnableShowEvent(false);
    CFileDown::setTransferTimeouts(CFileDown::kDefaultConnectTimeout, CFileDown::kDefaultTotalTimeout);
    log.emplace();
}

void PromotionFixture::TearDown() {
    // Goes first, while the file utility, the log capture and the host are still there for the
    // destructors.
    destroyPromotion();
    destroyCaches();
    // Kept until now so that messages logged while the promotion objects and caches go are still
    // captured.
    log.reset();
    engine::resetCurrentLanguage();
    CAdPopView::setEnableShowEvent(false);
    // A static list, which destroying the manager does not empty.
    CMyGamesManager::m_useLanguages.clear();
    CFileDown::setTransferTimeouts(CFileDown::kDefaultConnectTimeout, CFileDown::kDefaultTotalTimeout);
    engine::FileUtility::destroyInstance();
    JavaHostFixture::TearDown();
}

CMyGamesManager* PromotionFixture::manager() { return ensureSingleton<CMyGamesManager>(); }

// Looks at the stored pointers directly, so nothing is made just to be deleted. Nulling them lets
// manager() build a new one later, and makes a second call do nothing, so a test may call this
// before TearDown does.
void PromotionFixture::destroyPromotion() {
    if (CMyGamesManager* existing = CSingleton<CMyGamesManager>::m_this) existing->release();
    CSingleton<CMyGamesManager>::m_this = nullptr;
    if (CHttpServer* existing = CSingleton<CHttpServer>::m_this) existing->release();
    CSingleton<CHttpServer>::m_this = nullptr;
}

// `status` is the HTTP status and is independent of the "Code" inside the body.
void PromotionFixture::serveList(const std::string& body, int status) {
    testing_support::LoopbackRoute route;
    route.status = status;
    route.body = body;
    route.headers = {{"Content-Type", "application/json"}};
    server.setRoute("/api/MyAdRequestEvent", route);
    server.setRoute("/api/Promotion", route);
}

std::string PromotionFixture::serveIcon(const std::string& path, int width, int height) {
    // Each call overwrites the same file; the route is given the bytes read back from it, not its
    // path.
    const std::string made = testing_support::writePng(folder.path() + "served/", "icon.png", width, height);
    const std::string bytes = folder.read(made);
    serveBytes(path, bytes);
    return bytes;
}

void PromotionFixture::serveBytes(const std::string& path, const std::string& bytes, int status) {
    testing_support::LoopbackRoute route;
    route.status = status;
    route.body = bytes;
    server.setRoute(path, route);
}

std::string PromotionFixture::iconFileOf(const std::string& imgUrlSmall) const {
    return PromotionIconFolder::fileForUrl(root() + imgUrlSmall);
}

void PromotionFixture::preloadIcon(const std::string& imgUrlSmall, int width, int height) {
    const std::string file = iconFileOf(imgUrlSmall);
    // Splits after the last slash: "/a/b/x.png" gives the folder "/a/b/" and the name "x.png".
    const std::size_t slash = file.rfind('/');
    testing_support::writePng(file.substr(0, slash + 1), file.substr(slash + 1), width, height);
}

std::vector<std::string> PromotionFixture::targetsTo(const std::string& path) const {
    std::vector<std::string> targets;
    for (const testing_support::RecordedRequest& request : server.requests()) {
        // Compares without the query, so "/api/Promotion?a=1" matches "/api/Promotion", yet the
        // whole target is returned. With no '?', find gives npos and substr keeps everything.
        const std::string requestPath = request.target.substr(0, request.target.find('?'));
        if (path.empty() || requestPath == path) targets.push_back(request.target);
    }
    return targets;
}

// The condition is tested before the deadline, so one that already holds returns true without a
// tick. It can run twice in a pass and should have no side effects. Each pass adds 1/60 s of game
// time but sleeps about 1 ms, so game timers can run well ahead of real time.
bool PromotionFixture::tickUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kNetworkLimit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        tick(1.0f / 60);
        if (!condition()) std::this_thread::sleep_for(kNetworkWait);
    }
    return true;
}

void PromotionFixture::tickFor(float seconds) {
    // The small tolerance stops rounding in the sum from adding a frame. Part frames round up:
    // 0.25 s takes three ticks, 0.3 s in all.
    for (float passed = 0; passed < seconds - 1e-4f; passed += 0.1f) tick(0.1f);
}

void PromotionFixture::countFinishedRuns() {
    // The callback belongs to the current manager, so it must be set again after
    // destroyPromotion(). It captures the fixture, which outlives the manager because TearDown
    // releases that first.
    manager()->setDownFinishedCall(engine::CallFunction::create([this] { ++finishedRuns; }));
}

}  // namespace promotion_test
