/*
 * Turns a reply body into game records in two stages: the envelope is checked once, then each
 * element of the array is checked and converted on its own. A bad envelope fails the whole parse,
 * while a bad element is dropped and the others are kept. Texts are copied into the records, which
 * therefore hold no pointer into the JSON tree.
 */
#include "promotion/PromotionReply.h"

#include <cjson/cJSON.h>

#include "engine/base/Log.h"
#include "engine/net/JsonDocument.h"

namespace {

// The text of a string member; empty when it is missing or holds no text.
std::string textOf(const cJSON* item) {
    return cJSON_IsString(item) && item->valuestring ? std::string(item->valuestring) : std::string();
}

}  // namespace

bool PromotionReply::parse(const std::string& body, const std::string& root, bool chineseDevice,
                           std::vector<sGamesInfo>& games) {
    games.clear();
    if (body.empty()) return false;
    engine::JsonDocument document(body);
    const cJSON* data = acceptedData(document.root(), body);
    if (!data) return false;
    // An empty array has no child, so it gives true with no games, unlike a rejected reply.
    for (const cJSON* item = data->child; item; item = item->next) {
        sGamesInfo game;
        if (readGame(item, root, chineseDevice, game)) games.push_back(game);
    }
    return true;
}

const cJSON* PromotionReply::acceptedData(const cJSON* root, const std::string& body) {
    // An empty object or a bare scalar has no child either, so it is logged and rejected like text
    // that does not parse.
    if (!root || !root->child) {
        engine::log("error:%s", body.substr(0, kLoggedLength).c_str());
        return nullptr;
    }
    const cJSON* code = cJSON_GetObjectItemCaseSensitive(root, "Code");
    // A missing "Code", or one that is not a number, passes.
    if (cJSON_IsNumber(code) && code->valuedouble != 200) return nullptr;
    const cJSON* data = cJSON_GetObjectItemCaseSensitive(root, "Data");
    return cJSON_IsArray(data) ? data : nullptr;
}

bool PromotionReply::readGame(const cJSON* item, const std::string& root, bool chineseDevice, sGamesInfo& game) {
    const cJSON* name = cJSON_GetObjectItemCaseSensitive(item, "Name");
    const cJSON* storeUrl = cJSON_GetObjectItemCaseSensitive(item, "StoreUrl");
    const cJSON* imgUrl = cJSON_GetObjectItemCaseSensitive(item, "ImgUrlSmall");
    // A store URL of another type is kept as empty text; an icon of another type also becomes
    // empty, which the path check then rejects.
    if (!name || !storeUrl || !imgUrl || !cJSON_IsString(name) || !name->valuestring) return false;
    const std::string iconPath = textOf(imgUrl);
    if (!isSafeIconPath(iconPath)) {
        engine::log("promotion icon path rejected: %s", iconPath.substr(0, kLoggedLength).c_str());
        return false;
    }
    game.name = nameForDevice(textOf(name), chineseDevice);
    game.storeUrl = textOf(storeUrl);
    game.sn = textOf(cJSON_GetObjectItemCaseSensitive(item, "SN"));
    game.imgUrl = root + iconPath;
    return true;
}

std::string PromotionReply::nameForDevice(const std::string& name, bool chineseDevice) {
    // Only the first ";" splits: "A;B;C" gives "A" on a Chinese device and "B;C" elsewhere.
    const std::size_t split = name.find(';');
    if (split == std::string::npos) return name;
    return chineseDevice ? name.substr(0, split) : name.substr(split + 1);
}

// The icon path is appended to the root, so it must be a path on the root's host: one that does
// not start with "/" could continue the host name ("@elsewhere", ".elsewhere", ":port").
bool PromotionReply::isSafeIconPath(const std::string& path) {
    if (path.empty() || path[0] != '/' || path.compare(0, 2, "//") == 0) return false;
    for (unsigned char c : path)
        if (c <= ' ' || c >= 0x7f || c == '\\') return false;
    return true;
}
