// The promotion server's reply, read as the recommendation manager reads it; whatever the reply
// says, every icon URL stays on the server's own host.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "promotion/PromotionReply.h"

namespace {

const std::string kRoot = "https://promotion.example";

bool staysOnTheRoot(const std::string& url) {
    return url.compare(0, kRoot.size() + 1, kRoot + "/") == 0 && url.compare(kRoot.size(), 2, "//") != 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    for (bool chinese : {false, true}) {
        std::vector<sGamesInfo> games;
        const bool good = PromotionReply::parse(body, kRoot, chinese, games);
        if (!good && !games.empty()) __builtin_trap();
        for (const sGamesInfo& game : games)
            if (!staysOnTheRoot(game.imgUrl) || !game.localPath.empty()) __builtin_trap();
    }
    return 0;
}
