#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/JavaHostFixture.h"
#include "support/LogCapture.h"
#include "support/LoopbackHttpServer.h"

class CMyGamesManager;

namespace promotion_test {

// One game of a promotion reply.
struct Game {
    std::string name;
    std::string storeUrl;
    std::string imgUrlSmall;
    std::string sn;
};

// A reply of "Code" 200 with the games as "Data".
std::string replyOf(const std::vector<Game>& games);

// A real promotion server on 127.0.0.1 that the settings point the game at, a fresh settings
// file, search path and writable folder, the stand-in host under a real Java VM, and the
// engine's log captured from every thread. The promotion singletons go before the director.
class PromotionFixture : public java_host::JavaHostFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The manager, made when missing, as the launch makes it.
    CMyGamesManager* manager();
    // Deletes the manager and the request wrapper, as the application's end does.
    void destroyPromotion();

    // The server's root as the game sees it.
    std::string root() const { return server.url(""); }
    // Answers the recommended-games request and the list request with `body`.
    void serveList(const std::string& body, int status = 200);
    // Answers `path` with a picture of the size (PNG bytes); returns the bytes.
    std::string serveIcon(const std::string& path, int width = 40, int height = 30);
    // Answers `path` with any bytes.
    void serveBytes(const std::string& path, const std::string& bytes, int status = 200);
    // The icon file of an icon path on this server.
    std::string iconFileOf(const std::string& imgUrlSmall) const;
    // Puts a picture in the icon folder for an icon path, as if an earlier run had fetched it.
    void preloadIcon(const std::string& imgUrlSmall, int width = 40, int height = 30);
    // The targets the server received, in order, of requests whose path is `path` (all for empty).
    std::vector<std::string> targetsTo(const std::string& path = std::string()) const;

    // Steps the clock a frame at a time, waiting briefly for the network between frames, until
    // the condition holds or 10 s of real time have passed; false in that case.
    bool tickUntil(const std::function<bool()>& condition);
    // Steps the clock by `seconds` in frames of 0.1 s.
    void tickFor(float seconds);
    // Empties the picture, frame, animation and font caches and drains the release pool.
    static void destroyCaches();
    // Counts the manager's download-finished callback runs in `finishedRuns`.
    void countFinishedRuns();

    testing_support::LoopbackHttpServer server;
    std::optional<testing_support::LogCapture> log;
    int finishedRuns = 0;
};

}  // namespace promotion_test
