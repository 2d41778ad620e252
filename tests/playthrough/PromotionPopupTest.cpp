// The recommendation pop-up against a real promotion server on 127.0.0.1: the game started with
// CAKE_PROMOTION_ROOT pointing at it asks for the recommended games during the intro, fetches
// their icons and, on the home screen, opens the pop-up by itself. The network runs on real
// time while the frames are stepped, so the run waits long enough for a loopback exchange and
// is not replayed for identical pixels.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "PlayRun.h"
#include "support/LoopbackHttpServer.h"
#include "support/PictureFixtures.h"
#include "support/TempFolder.h"

namespace playthrough {
namespace {

namespace fs = std::filesystem;

TEST(PromotionPopupTest, TheHomeScreenOpensThePopUpWithTheServersGames) {
    testing_support::TempFolder folder;
    testing_support::LoopbackHttpServer server;
    testing_support::LoopbackRoute list;
    list.headers = {{"Content-Type", "application/json"}};
    // Icon paths are the server's own, below its root.
    list.body =
        "{\"Code\":200,\"Data\":[{\"Name\":\"Ice Cream Shop\",\"StoreUrl\":\"market://details?id=ice\","
        "\"ImgUrlSmall\":\"/icons/ice.png\",\"SN\":\"ice\"},{\"Name\":\"Pizza Maker\","
        "\"StoreUrl\":\"market://details?id=pizza\",\"ImgUrlSmall\":\"/icons/pizza.png\",\"SN\":\"pizza\"}]}";
    server.setRoute("/api/MyAdRequestEvent", list);
    server.setRoute("/api/Promotion", list);
    testing_support::LoopbackRoute icon;
    icon.headers = {{"Content-Type", "image/png"}};
    icon.body = folder.read(testing_support::writePng(folder.path(), "icon.png", 96, 96));
    server.setRoute("/icons/ice.png", icon);
    server.setRoute("/icons/pizza.png", icon);

    PlayScript script;
    script.name = "promotion-popup";
    script.path = folder.write("promotion-popup.txt", "wait 1600\nscreenshot popup.png\ndump popup.txt\nend\n");
    const std::string output = (fs::path(CAKE_PLAY_OUTPUT) / script.name).string();
    fs::remove_all(output);
    setenv("CAKE_PROMOTION_ROOT", server.url("").c_str(), 1);
    const int status = run(script, output, folder.file("data"));
    unsetenv("CAKE_PROMOTION_ROOT");
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << runLog(output);

    EXPECT_FALSE(server.requests().empty()) << "the game never asked the server";
    const std::string tree = readFile((fs::path(output) / "popup.txt").string());
    EXPECT_EQ(tree.substr(0, tree.find(' ')), "HomeScene");
    EXPECT_NE(tree.find("CAdPopView "), std::string::npos) << tree;
    EXPECT_TRUE(showsSomething(readPicture((fs::path(output) / "popup.png").string())));
}

}  // namespace
}  // namespace playthrough
