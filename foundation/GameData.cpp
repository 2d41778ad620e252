/*
 * Keeps the player's progress as flat key-value pairs in the settings store and derives prices,
 * unlock states and trophy levels from them. The item getters and setters are thin: each passes
 * its family's table entry to queryItem, storeItem or activeIndexes, which build the key from a
 * prefix and an index. The coin and jewel fields are copies of stored values, and changeCount
 * keeps both sides in step. No method here takes payment, so a purchase needs one call to lower
 * the count and another to set the unlock flag. The constructor leaves the shared tables empty,
 * which is why getInstance runs initData before handing the object out.
 */
#include "foundation/GameData.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/base/Language.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"

namespace {

// Saved games hold their values under these exact strings. Changing one cuts players off from what
// they had stored, and the same goes for the key prefixes of the families below.
const char* const coinKey = "m_coinNum";
const char* const jewelKey = "m_jewelNum";
const char* const whiskKey = "diandongbang";
const char* const bigKnifeKey = "bigKnife";

// Starting counts apply only while the store holds no count: a new player gets 200 coins, but one
// who has spent down to a stored 0 stays at 0.
const int firstStartCoins = 200;
const int firstStartJewels = 0;
const int whiskJewels = 1;
const int bigKnifeJewels = 2;

// The play counts at which each trophy level starts; the last level has no upper end.
const int trophyThresholds[] = {0, 1, 5, 15, 30, 50};
// Must stay the last index of trophyThresholds, because the code reads the entry above a level
// only while that level is below this one. Six thresholds give levels 0 to 5.
const int topTrophyLevel = 5;

// One family of items that can be bought: the prefix of its keys ("paperCup_" makes
// "paperCup_3"), how many items its active list walks, and its price rule for items from 1 on.
// Prices are worked out in 64 bits so that no index, however far out, can overflow them.
struct ItemFamily {
    const char* keyPrefix;
    // Limits only the walk in activeIndexes; queryItem and storeItem do not check an index against
    // it.
    int items;
    // Called with an index of 1 or more, as queryItem answers lower ones itself.
    long long (*price)(long long index);
};

// The price stops rising at item 5: item 3 costs 150, and items 5, 6 and 7 cost 250 each.
constexpr ItemFamily colourFamily{"color_", 8, [](long long i) { return 50 * std::min(i, 5LL); }};
// Item 4 costs 200. The cap is reached at item 10, so items 10 to 21 all cost 500.
constexpr ItemFamily paperCupFamily{"paperCup_", 22, [](long long i) { return std::min(50 * i, 500LL); }};
constexpr ItemFamily paperDecorateFamily{"paperDecorate_", 5, [](long long i) { return 50 * i; }};
// Item 1 costs 100 and each further item 50 more, so item 4 costs 250. The families from here to
// the birthday banners share this rule.
constexpr ItemFamily paperCreamFamily{"paperCream_", 5, [](long long i) { return 50 * i + 50; }};
constexpr ItemFamily paperCandyFamily{"paperCandy_", 4, [](long long i) { return 50 * i + 50; }};
constexpr ItemFamily paperSugarFamily{"paperSugar_", 4, [](long long i) { return 50 * i + 50; }};
constexpr ItemFamily paperFruitFamily{"paperFruit_", 4, [](long long i) { return 50 * i + 50; }};
constexpr ItemFamily birthFruitFamily{"birthFruit_", 4, [](long long i) { return 50 * i + 50; }};
constexpr ItemFamily birthCreamFamily{"birthCream_", 5, [](long long i) { return 50 * i + 50; }};
constexpr ItemFamily birthDecorateFamily{"birthDecorate_", 4, [](long long i) { return 50 * i + 50; }};
constexpr ItemFamily birthCandleFamily{"birthCandle_", 9, [](long long i) { return 50 * i + 50; }};
constexpr ItemFamily birthBannerFamily{"birthHengfu_", 4, [](long long i) { return 50 * i + 50; }};
// Both wedding families start at 200 for item 1; the last cream, item 7, costs 500 and the last
// decoration, item 2, costs 250.
constexpr ItemFamily marryCreamFamily{"marryCream_", 8, [](long long i) { return 50 * i + 150; }};
constexpr ItemFamily marryDecorateFamily{"marryDecorate_", 3, [](long long i) { return 50 * i + 150; }};
// Items 1, 2 and 3 cost 400, 500 and 600, and item 4 stays at 600 because the index is capped at
// 3.
constexpr ItemFamily princessHeadFamily{"princessHead_", 5, [](long long i) { return 300 + 100 * std::min(i, 3LL); }};
// Steps of 200 take item 1 at 400 up to item 5 at 1200, the highest price inside any family's item
// range.
constexpr ItemFamily princessCreamFamily{"princessCream_", 6, [](long long i) { return 200 * i + 200; }};
constexpr ItemFamily princessDecorateFamily{"princessDecorate_", 4, [](long long i) { return 100 * i + 300; }};

// Looked up at each use instead of being kept, so no old pointer survives when another store
// becomes current.
engine::SettingsStore& store() { return *engine::SettingsStore::getInstance(); }

// The suffix keeps the values of one cake kind apart: "cake_2" is its unlock flag,
// "cake_2_playTimes" its play count and "cake_2_haveTip" its hint flag.
std::string indexedKey(const char* prefix, int index, const char* suffix = "") {
    return prefix + std::to_string(index) + suffix;
}

std::string playTimesKey(int kind) { return indexedKey("cake_", kind, "_playTimes"); }

// The answer for an item that is always open: it costs nothing and its key is never read.
unLockState openItem() { return {true, true, 0, std::string()}; }

// Keeps a new coin or jewel count in memory and in the store, then tells the counters. The
// count is stored as given, negative too: callers pass the old count less a price or plus a
// reward and check the balance themselves.
void changeCount(int& field, const char* key, const char* notification, int count) {
    // The field and the store are both updated before the notification, so an observer that asks
    // for the count while handling it gets the new one.
    field = count;
    store().setIntegerForKey(key, field);
    engine::NotificationCentre::getInstance().postNotification(notification);
}

unLockState queryItem(const ItemFamily& family, int index) {
    if (index < 1) return openItem();
    // The limit is applied before narrowing to int. For the princess creams an index of 2147483647
    // gives 429496729600, which an int cannot hold, so the answer becomes INT_MAX.
    long long price = std::min<long long>(family.price(index), INT_MAX);
    return {store().getBoolForKey(indexedKey(family.keyPrefix, index)), true, static_cast<int>(price), std::string()};
}

// Item 0 of a family is always open, so nothing is stored for it (or any index below).
void storeItem(const ItemFamily& family, int index, bool flag) {
    if (index < 1) return;
    store().setBoolForKey(indexedKey(family.keyPrefix, index), flag);
}

// Every open index in order, plus the first locked one, so that the next item to buy can also
// turn up in an order.
std::vector<int> activeIndexes(const ItemFamily& family) {
    // With items 0, 1 and 3 of five open, the result is 0, 1, 2, 3: item 2 enters as the first
    // locked one and item 4 is left out. Item 0 is open in every family, so the list is never
    // empty.
    std::vector<int> active;
    bool firstLockedTaken = false;
    for (int index = 0; index < family.items; ++index) {
        if (queryItem(family, index).isUnLock) {
            active.push_back(index);
        } else if (!firstLockedTaken) {
            active.push_back(index);
            firstLockedTaken = true;
        }
    }
    return active;
}

// A single item bought with jewels, stored under a key of its own.
unLockState jewelItem(const char* key, int price) { return {store().getBoolForKey(key), false, price, std::string()}; }

// The cake kinds that have to be bought, with their prices; every other kind is always open.
struct CakePrice {
    int kind;
    // True: the price is in coins. False: it is in jewels.
    bool isCoin;
    int price;
};

// A row here does more than set a price. Both getCakeUnLock and setCakeUnLock look a kind up in
// this table, so adding one makes its stored flag decide whether it is open.
constexpr CakePrice cakePrices[] = {{1, true, 2500}, {2, false, 50}, {3, false, 100}};

// Null means the kind is not for sale. Otherwise the pointer leads into the constant table and
// stays valid for the whole run.
const CakePrice* findCakePrice(int kind) {
    for (const CakePrice& cake : cakePrices) {
        if (cake.kind == kind) return &cake;
    }
    return nullptr;
}

std::string cakeKey(int kind) { return indexedKey("cake_", kind); }

std::string haveTipKey(int kind) { return indexedKey("cake_", kind, "_haveTip"); }

std::string cakePicture() {
    return engine::currentLanguage() == engine::Language::Chinese ? "goumai_4_1.png" : "goumai_4.png";
}

// A stored play count below 0 can only come from a damaged file; it counts as no plays.
int playTimes(int kind) { return std::max(store().getIntegerForKey(playTimesKey(kind), 0), 0); }

// Climbs while the next threshold is reached: 14 plays pass 1 and 5 but not 15, giving level 2,
// and 15 plays give level 3. The level is tested before the table is read, which keeps level + 1
// inside it when the count is 50 or more.
int trophyLevelOf(int plays) {
    int level = 0;
    while (level < topTrophyLevel && plays >= trophyThresholds[level + 1]) ++level;
    return level;
}

}  // namespace

GameData* GameData::gamedata = nullptr;

GameData* GameData::getInstance() {
    if (!gamedata) {
        gamedata = new GameData();
        gamedata->initData();
    }
    return gamedata;
}

// Pointers obtained earlier from getInstance dangle after this. Calling it before first use, or
// twice, does nothing, since deleting null has no effect. The values held only in memory are lost
// with the object.
void GameData::destroyInstance() {
    delete gamedata;
    gamedata = nullptr;
}

GameData::GameData() = default;

GameData::~GameData() = default;

void GameData::initData() {
    // Needs an entry for each of the colour family's eight items, because getActiveColors looks
    // colours up with at(), which throws for an index beyond the table.
    colors = {{96, 19, 0}, {255, 241, 0},   {235, 97, 0}, {0, 169, 255},
              {0, 0, 255}, {255, 144, 192}, {230, 0, 18}, {0, 253, 68}};
    // The two point lists run in parallel with eight entries each, matching the wedding-cream
    // family. Each upper point has a y between 63 and 72 greater than the lower point of the same
    // index.
    lowerCreamPoints = {{359, 658}, {359, 655}, {360, 655}, {359, 690}, {361, 676}, {358, 652}, {359, 648}, {360, 656}};
    upperCreamPoints = {{361, 724}, {361, 720}, {360, 724}, {360, 754}, {360, 739}, {360, 724}, {359, 718}, {360, 723}};
    coinNum = store().getIntegerForKey(coinKey, firstStartCoins);
    jewelNum = store().getIntegerForKey(jewelKey, firstStartJewels);
    // Running initData again would reset this and the first-showing flag as well as reread the
    // counts.
    lastPlayCake = 0;
    isFirstInApp = true;
}

int GameData::getLastPlayCake() const { return lastPlayCake; }

void GameData::setLastPlayCake(int kind) { lastPlayCake = kind; }

bool GameData::getIsFirstInApp() const { return isFirstInApp; }

void GameData::setIsFirstInApp(bool flag) { isFirstInApp = flag; }

int GameData::getCoinNum() const { return coinNum; }

// The notification goes out even when the new count equals the old one.
void GameData::setCoinNum(int coins) { changeCount(coinNum, coinKey, coinNotification, coins); }

int GameData::getJewelNum() const { return jewelNum; }

void GameData::setJewelNum(int jewels) { changeCount(jewelNum, jewelKey, jewelNotification, jewels); }

// Starts from the open answer and overwrites it only for kinds in the price table; the picture is
// set either way. Kind 2 yields the flag stored under "cake_2" and a price of 50 jewels, while
// kind 0 stays open at price 0.
unLockState GameData::getCakeUnLock(int kind) const {
    unLockState state = openItem();
    state.image = cakePicture();
    if (const CakePrice* cake = findCakePrice(kind)) {
        state.isUnLock = store().getBoolForKey(cakeKey(kind));
        state.isCoin = cake->isCoin;
        state.price = cake->price;
    }
    return state;
}

void GameData::setCakeUnLock(int kind, bool flag) {
    // The kinds that are always open have no key, in the same way as item 0 of a family.
    if (findCakePrice(kind)) store().setBoolForKey(cakeKey(kind), flag);
}

// Has no always-open case like item 0 of a family: the stored flag alone decides.
unLockState GameData::getDianDongBang() const { return jewelItem(whiskKey, whiskJewels); }

void GameData::setDianDongBangUnLock(bool flag) { store().setBoolForKey(whiskKey, flag); }

unLockState GameData::getBigKnifeUnLock() const { return jewelItem(bigKnifeKey, bigKnifeJewels); }

void GameData::setBigKnifeUnLock(bool flag) { store().setBoolForKey(bigKnifeKey, flag); }

// Index 0 comes back open at price 0, and the setter ignores it. The same holds for every family
// pair from here down to the princess decorations.
unLockState GameData::getColorUnLock(int index) const { return queryItem(colourFamily, index); }

void GameData::setColorUnLock(int index, bool flag) { storeItem(colourFamily, index, flag); }

// Returns colours, not indexes, so a position in the result need not be a colour index: with only
// 0 and 3 open the list holds colours 0, 1 and 3, and position 2 is colour 3.
std::vector<engine::Colour3> GameData::getActiveColors() const {
    std::vector<engine::Colour3> active;
    for (int index : activeIndexes(colourFamily)) active.push_back(colors.at(index));
    return active;
}

unLockState GameData::getPaperCupUnLcok(int index) const { return queryItem(paperCupFamily, index); }

void GameData::setPaperCupUnLock(int index, bool flag) { storeItem(paperCupFamily, index, flag); }

// Holds just 0 and 1 while no case is unlocked, and all 22 indexes once every case is open or a
// single one is still locked.
std::vector<int> GameData::getActivePaperCupVec() const { return activeIndexes(paperCupFamily); }

unLockState GameData::getPaperDecorateUnLock(int index) const { return queryItem(paperDecorateFamily, index); }

void GameData::setPaperDecorateUnLock(int index, bool flag) { storeItem(paperDecorateFamily, index, flag); }

std::vector<int> GameData::getActivePaperDecorateVec() const { return activeIndexes(paperDecorateFamily); }

unLockState GameData::getPaperCreamUnLock(int index) const { return queryItem(paperCreamFamily, index); }

void GameData::setPaperCreamUnLock(int index, bool flag) { storeItem(paperCreamFamily, index, flag); }

std::vector<int> GameData::getActivePaperCreamVec() const { return activeIndexes(paperCreamFamily); }

unLockState GameData::getPaperCandyUnLock(int index) const { return queryItem(paperCandyFamily, index); }

void GameData::setPaperCandyUnLock(int index, bool flag) { storeItem(paperCandyFamily, index, flag); }

std::vector<int> GameData::getActivePaperCandyVec() const { return activeIndexes(paperCandyFamily); }

unLockState GameData::getPaperSugarUnLock(int index) const { return queryItem(paperSugarFamily, index); }

void GameData::setPaperSugarUnLock(int index, bool flag) { storeItem(paperSugarFamily, index, flag); }

std::vector<int> GameData::getActicePaperSugarVec() const { return activeIndexes(paperSugarFamily); }

unLockState GameData::getPaperFruitUnLock(int index) const { return queryItem(paperFruitFamily, index); }

void GameData::setPaperFruitUnLock(int index, bool flag) { storeItem(paperFruitFamily, index, flag); }

std::vector<int> GameData::getActivePaperFriutVec() const { return activeIndexes(paperFruitFamily); }

unLockState GameData::getBirthFruitUnLock(int index) const { return queryItem(birthFruitFamily, index); }

void GameData::setBirthFruitUnLock(int index, bool flag) { storeItem(birthFruitFamily, index, flag); }

std::vector<int> GameData::getActiveBirthFruitVec() const { return activeIndexes(birthFruitFamily); }

unLockState GameData::getBirthCreamUnLock(int index) const { return queryItem(birthCreamFamily, index); }

void GameData::setBirthCreamUnLock(int index, bool flag) { storeItem(birthCreamFamily, index, flag); }

std::vector<int> GameData::getActiveBirthCreamVec() const { return activeIndexes(birthCreamFamily); }

unLockState GameData::getBirthDecorateUnLock(int index) const { return queryItem(birthDecorateFamily, index); }

void GameData::setBirthDecorateUnLock(int index, bool flag) { storeItem(birthDecorateFamily, index, flag); }

std::vector<int> GameData::getActiveBirthDecorateVec() const { return activeIndexes(birthDecorateFamily); }

unLockState GameData::getBirthCandleUnLock(int index) const { return queryItem(birthCandleFamily, index); }

void GameData::setBirthCandleUnLock(int index, bool flag) { storeItem(birthCandleFamily, index, flag); }

std::vector<int> GameData::getActiveBirthCandleVec() const { return activeIndexes(birthCandleFamily); }

// The stored key is spelt with a lower-case f, "birthHengfu_2" for item 2, unlike the method
// names.
unLockState GameData::getHengFuUnLock(int index) const { return queryItem(birthBannerFamily, index); }

void GameData::setHengFuUnLock(int index, bool flag) { storeItem(birthBannerFamily, index, flag); }

std::vector<int> GameData::getActiveBirthHengFuVec() const { return activeIndexes(birthBannerFamily); }

unLockState GameData::getMarryCreamUnLock(int index) const { return queryItem(marryCreamFamily, index); }

void GameData::setMarryCreamUnLock(int index, bool flag) { storeItem(marryCreamFamily, index, flag); }

std::vector<int> GameData::getActiveMarryCreamVec() const { return activeIndexes(marryCreamFamily); }

unLockState GameData::getMarryDecorateUnLock(int index) const { return queryItem(marryDecorateFamily, index); }

void GameData::setMarryDecorateUnLock(int index, bool flag) { storeItem(marryDecorateFamily, index, flag); }

std::vector<int> GameData::getActiveMarryDecorateVec() const { return activeIndexes(marryDecorateFamily); }

unLockState GameData::getPrincessHeadUnLock(int index) const { return queryItem(princessHeadFamily, index); }

void GameData::setPrincessHeadUnLock(int index, bool flag) { storeItem(princessHeadFamily, index, flag); }

std::vector<int> GameData::getActivePrincessHeadVec() const { return activeIndexes(princessHeadFamily); }

unLockState GameData::getPrincessCreamUnLock(int index) const { return queryItem(princessCreamFamily, index); }

void GameData::setPrincessCreamUnLock(int index, bool flag) { storeItem(princessCreamFamily, index, flag); }

std::vector<int> GameData::getActivePrincessCreamVec() const { return activeIndexes(princessCreamFamily); }

unLockState GameData::getPrincessDecorateUnLock(int index) const { return queryItem(princessDecorateFamily, index); }

void GameData::setPrincessDecorateUnLock(int index, bool flag) { storeItem(princessDecorateFamily, index, flag); }

std::vector<int> GameData::getActivePrincessDecorateVec() const { return activeIndexes(princessDecorateFamily); }

// Reading through playTimes also repairs a damaged count: a stored -3 is taken as 0 and written
// back as 1.
void GameData::addCakePlayTimesOnce(int kind) {
    int plays = playTimes(kind);
    // The count stops at the largest int rather than wrapping round to a negative one.
    if (plays < INT_MAX) ++plays;
    store().setIntegerForKey(playTimesKey(kind), plays);
}

// Looks at stored plays only, so with 4 stored the level is still 1 until addCakePlayTimesOnce
// records the fifth.
int GameData::getCupNum(int kind) const { return trophyLevelOf(playTimes(kind)); }

// With 7 plays stored the level is 2, which runs from 5 to 15, so the result is (7 + 1 - 5) * 100
// / 10 = 30. The added 1 stands for the play being finished, so a call made after
// addCakePlayTimesOnce would count that play twice.
float GameData::getDisCakePercentage(int kind) const {
    int plays = playTimes(kind);
    int level = trophyLevelOf(plays);
    // The top level has no next threshold, and reading one would run past the table. Below it the
    // thresholds rise strictly, so the divisor is at least 1.
    if (level >= topTrophyLevel) return 100.0f;
    int low = trophyThresholds[level];
    int high = trophyThresholds[level + 1];
    return static_cast<float>(plays + 1 - low) * 100.0f / static_cast<float>(high - low);
}

// Measures against the 50 plays at which the top level starts: 25 plays give 50 percent. There is
// no cap, so 75 plays give 150.
float GameData::getCakePercentage(int kind) const {
    // In float, so that a large count cannot overflow on the way.
    return static_cast<float>(playTimes(kind)) * 100.0f / 50.0f;
}

bool GameData::getHaveTip(int kind) const { return store().getBoolForKey(haveTipKey(kind)); }

// Writes for whatever kind it is given, including those without a price, unlike setCakeUnLock. No
// other method here sets this flag, so whoever shows the hint has to record it.
void GameData::setHaveTip(int kind, bool flag) { store().setBoolForKey(haveTipKey(kind), flag); }
