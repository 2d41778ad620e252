#pragma once

#include <string>
#include <vector>

#include "promotion/sGamesInfo.h"

struct cJSON;

// Reads one reply of the promotion server: JSON with "Code" (a number other than 200 rejects the
// reply) and "Data", an array of games with "Name", "StoreUrl", "ImgUrlSmall" and "SN".
//
// The reply is outside input, so it is checked before anything of it is used: a reply that does
// not parse, has no "Data" array or carries another code is bad as a whole, and a game whose
// icon path could leave the server (one that does not start with a single "/", or holds blanks,
// control characters or "\") is skipped. The records it gives have no icon file yet.
class PromotionReply {
public:
    // The longest stretch of a body that goes into the log.
    static constexpr std::size_t kLoggedLength = 200;

    // Reads `body` into `games` (emptied first), each icon URL being `root` followed by the
    // game's icon path, each name in the device's language. False, with `games` empty, for a
    // bad reply; a body that is not JSON is logged as "error:" and the body's start.
    static bool parse(const std::string& body, const std::string& root, bool chineseDevice,
                      std::vector<sGamesInfo>& games);

    // "Chinese;Other": the part before the first ";" for a Chinese device, the rest otherwise; a
    // name without ";" whole.
    static std::string nameForDevice(const std::string& name, bool chineseDevice);
    // True for an icon path that stays on the root's host once appended to the root.
    static bool isSafeIconPath(const std::string& path);

private:
    static const cJSON* acceptedData(const cJSON* root, const std::string& body);
    static bool readGame(const cJSON* item, const std::string& root, bool chineseDevice, sGamesInfo& game);
};
