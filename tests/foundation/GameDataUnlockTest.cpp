/*
 * Checks what can be bought in the game: which items are open, what they cost, which ones a
 * selection list offers and under which key a purchase is stored. The families of coin items share
 * the same rules, so each is a table row of member pointers run through the same parameterised
 * tests. Prices differ by family and have their own table. Cake kinds and the two single tools
 * follow other rules and are tested separately. Flags are read from the settings store on each
 * query, so tests can write them there directly and compare the answer.
 */
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "engine/base/Language.h"

namespace game_data_test {
namespace {

using Query = unLockState (GameData::*)(int) const;
using Unlock = void (GameData::*)(int, bool);
using ActiveList = std::function<std::vector<int>(const GameData&)>;

// Wraps a list getter in a callable that takes the game data, so that plain index lists and the
// converted colour list fit the same field of a family row. The member pointer is captured by
// value and so outlives this call.
ActiveList activeList(std::vector<int> (GameData::*list)() const) {
    return [list](const GameData& data) { return (data.*list)(); };
}

// The batter colours' active list holds colours; it is read back as their indexes.
std::vector<int> activeColourIndexes(const GameData& data) {
    // Each active colour is looked up in the full palette, and the order of the active list is
    // kept. This relies on the palette colours being distinct: a colour that appeared twice would
    // add two indexes and the comparison would fail.
    std::vector<int> indexes;
    for (const engine::Colour3& colour : data.getActiveColors()) {
        for (std::size_t index = 0; index < data.colors.size(); ++index) {
            if (data.colors[index] == colour) indexes.push_back(static_cast<int>(index));
        }
    }
    return indexes;
}

// One family of items bought with coins: its key prefix, the indexes its active list walks,
// and its three operations.
struct Family {
    const char* name;
    // The item's index is appended to this, as in "color_3". Saved games hold these keys, so a
    // changed prefix would lose what players have bought.
    const char* keyPrefix;
    // Counts item 0, which is open from the start, so the indexes run from 0 to items - 1.
    int items;
    Query query;
    Unlock unlock;
    ActiveList active;
};

// A new family needs a row here to be covered by the shared tests, and rows in `prices` for its
// costs. The accessor names are spelled as GameData declares them.
const Family families[] = {
    {"colours", "color_", 8, &GameData::getColorUnLock, &GameData::setColorUnLock, activeColourIndexes},
    {"paperCups", "paperCup_", 22, &GameData::getPaperCupUnLcok, &GameData::setPaperCupUnLock,
     activeList(&GameData::getActivePaperCupVec)},
    {"paperDecorations", "paperDecorate_", 5, &GameData::getPaperDecorateUnLock, &GameData::setPaperDecorateUnLock,
     activeList(&GameData::getActivePaperDecorateVec)},
    {"paperCreams", "paperCream_", 5, &GameData::getPaperCreamUnLock, &GameData::setPaperCreamUnLock,
     activeList(&GameData::getActivePaperCreamVec)},
    {"candies", "paperCandy_", 4, &GameData::getPaperCandyUnLock, &GameData::setPaperCandyUnLock,
     activeList(&GameData::getActivePaperCandyVec)},
    {"paperSugar", "paperSugar_", 4, &GameData::getPaperSugarUnLock, &GameData::setPaperSugarUnLock,
     activeList(&GameData::getActicePaperSugarVec)},
    {"paperFruit", "paperFruit_", 4, &GameData::getPaperFruitUnLock, &GameData::setPaperFruitUnLock,
     activeList(&GameData::getActivePaperFriutVec)},
    {"birthFruit", "birthFruit_", 4, &GameData::getBirthFruitUnLock, &GameData::setBirthFruitUnLock,
     activeList(&GameData::getActiveBirthFruitVec)},
    {"birthCreams", "birthCream_", 5, &GameData::getBirthCreamUnLock, &GameData::setBirthCreamUnLock,
     activeList(&GameData::getActiveBirthCreamVec)},
    {"birthDecorations", "birthDecorate_", 4, &GameData::getBirthDecorateUnLock, &GameData::setBirthDecorateUnLock,
     activeList(&GameData::getActiveBirthDecorateVec)},
    {"birthCandles", "birthCandle_", 9, &GameData::getBirthCandleUnLock, &GameData::setBirthCandleUnLock,
     activeList(&GameData::getActiveBirthCandleVec)},
    {"birthBanners", "birthHengfu_", 4, &GameData::getHengFuUnLock, &GameData::setHengFuUnLock,
     activeList(&GameData::getActiveBirthHengFuVec)},
    {"marryCreams", "marryCream_", 8, &GameData::getMarryCreamUnLock, &GameData::setMarryCreamUnLock,
     activeList(&GameData::getActiveMarryCreamVec)},
    {"marryDecorations", "marryDecorate_", 3, &GameData::getMarryDecorateUnLock, &GameData::setMarryDecorateUnLock,
     activeList(&GameData::getActiveMarryDecorateVec)},
    {"princessHeads", "princessHead_", 5, &GameData::getPrincessHeadUnLock, &GameData::setPrincessHeadUnLock,
     activeList(&GameData::getActivePrincessHeadVec)},
    {"princessCreams", "princessCream_", 6, &GameData::getPrincessCreamUnLock, &GameData::setPrincessCreamUnLock,
     activeList(&GameData::getActivePrincessCreamVec)},
    {"princessDecorations", "princessDecorate_", 4, &GameData::getPrincessDecorateUnLock,
     &GameData::setPrincessDecorateUnLock, activeList(&GameData::getActivePrincessDecorateVec)},
};

// The fields are the open flag, whether the price is in coins (otherwise jewels), the price and
// the picture, which is empty for family items.
const unLockState openItem{true, true, 0, ""};

// The indexes below the count, so 4 gives 0, 1, 2, 3 and 0 gives an empty list.
std::vector<int> upTo(int count) {
    std::vector<int> indexes;
    for (int index = 0; index < count; ++index) indexes.push_back(index);
    return indexes;
}

// Applies the member pointers of the current row to the game data, so the tests below read as if
// there were one family.
class GameDataFamilyTest : public GameDataTest, public ::testing::WithParamInterface<Family> {
protected:
    unLockState query(int index) const { return (data()->*GetParam().query)(index); }
    void unlock(int index, bool flag) const { (data()->*GetParam().unlock)(index, flag); }
    std::vector<int> active() const { return GetParam().active(*data()); }
    std::string key(int index) const { return GetParam().keyPrefix + std::to_string(index); }
};

TEST_P(GameDataFamilyTest, ItemZeroIsAlwaysOpenAndNeverStored) {
    // Even an explicit purchase of item 0 writes no key.
    unlock(0, true);
    EXPECT_TRUE(isAbsent(key(0)));

    // Even a flag written behind the game data's back is not read for item 0.
    settings()->setBoolForKey(key(0), false);
    EXPECT_EQ(query(0), openItem);
    // An index below 0 is answered like item 0: open and free.
    EXPECT_EQ(query(-3), openItem);
}

TEST_P(GameDataFamilyTest, ItemIsLockedForCoinsUntilBoughtAndItsPriceStays) {
    // Item 1 is the first one that has to be bought in each family; its state is kept to compare
    // the price after the purchase.
    unLockState before = query(1);
    EXPECT_FALSE(before.isUnLock);
    EXPECT_TRUE(before.isCoin);
    EXPECT_GT(before.price, 0);
    EXPECT_EQ(before.image, "");

    unlock(1, true);

    EXPECT_TRUE(settings()->getBoolForKey(key(1)));
    unLockState after = query(1);
    EXPECT_TRUE(after.isUnLock);
    // The price is still reported for an open item, so callers have to look at isUnLock to know
    // whether to charge.
    EXPECT_EQ(after.price, before.price);
}

TEST_P(GameDataFamilyTest, FlagsAreReadAnewOnEveryQuery) {
    // Set and cleared through the store alone: a flag cached by the first query would make the
    // second check fail.
    settings()->setBoolForKey(key(2), true);
    EXPECT_TRUE(query(2).isUnLock);
    settings()->setBoolForKey(key(2), false);
    EXPECT_FALSE(query(2).isUnLock);
}

TEST_P(GameDataFamilyTest, ActiveListHoldsTheOpenItemsAndTheFirstLockedOne) {
    EXPECT_EQ(active(), (std::vector<int>{0, 1}));

    // Item 1 stays locked and is the first locked one; item 2 is open.
    unlock(2, true);
    // The list does not stop at the first locked item. It goes on and picks up open items behind
    // it, while further locked ones are left out.
    EXPECT_EQ(active(), (std::vector<int>{0, 1, 2}));

    // Everything bought, and a flag beyond the family as well: the list stays within the family.
    for (int index = 1; index <= GetParam().items; ++index) unlock(index, true);
    EXPECT_EQ(active(), upTo(GetParam().items));
}

// Names each instance after its family, so a failure shows which row it came from; the names must
// be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Families, GameDataFamilyTest, ::testing::ValuesIn(families),
                         [](const ::testing::TestParamInfo<Family>& info) { return std::string(info.param.name); });

TEST_F(GameDataTest, PaperCupActiveListGrowsWithPurchases) {
    EXPECT_EQ(data()->getActivePaperCupVec(), (std::vector<int>{0, 1}));
    // With cup 1 bought, cup 2 becomes the first locked one and moves into the list as the next to
    // buy.
    data()->setPaperCupUnLock(1, true);
    EXPECT_EQ(data()->getActivePaperCupVec(), (std::vector<int>{0, 1, 2}));
    data()->setPaperCupUnLock(3, true);
    // Cup 2 is listed as the first locked one and cup 3 because it is open; cup 4 is a second
    // locked one and does not appear.
    EXPECT_EQ(data()->getActivePaperCupVec(), (std::vector<int>{0, 1, 2, 3}));
}

struct PriceCase {
    const char* family;
    Query query;
    // At least 1 in each row, since item 0 is free and would not be reported as locked.
    int index;
    int price;
};

// The rows take the ends of each family's rule and the places where it bends. Colours and paper
// cups cost 50 times the index, up to a cap of 250 and 500, so colour 5 and colour 7 both cost
// 250. Paper creams cost 50 * (index + 1): 100 for item 1, 250 for item 4 and 550 for item 10.
// Princess heads go 400, 500, 600 and then stay at 600.
const PriceCase prices[] = {
    {"colours", &GameData::getColorUnLock, 1, 50},
    {"colours", &GameData::getColorUnLock, 5, 250},
    {"colours", &GameData::getColorUnLock, 6, 250},
    {"colours", &GameData::getColorUnLock, 7, 250},
    {"paperCups", &GameData::getPaperCupUnLcok, 1, 50},
    {"paperCups", &GameData::getPaperCupUnLcok, 9, 450},
    {"paperCups", &GameData::getPaperCupUnLcok, 10, 500},
    {"paperCups", &GameData::getPaperCupUnLcok, 21, 500},
    {"paperDecorations", &GameData::getPaperDecorateUnLock, 1, 50},
    {"paperDecorations", &GameData::getPaperDecorateUnLock, 4, 200},
    {"paperCreams", &GameData::getPaperCreamUnLock, 1, 100},
    {"paperCreams", &GameData::getPaperCreamUnLock, 4, 250},
    {"candies", &GameData::getPaperCandyUnLock, 1, 100},
    {"candies", &GameData::getPaperCandyUnLock, 3, 200},
    {"paperSugar", &GameData::getPaperSugarUnLock, 1, 100},
    {"paperSugar", &GameData::getPaperSugarUnLock, 3, 200},
    {"paperFruit", &GameData::getPaperFruitUnLock, 1, 100},
    {"paperFruit", &GameData::getPaperFruitUnLock, 3, 200},
    {"birthFruit", &GameData::getBirthFruitUnLock, 1, 100},
    {"birthFruit", &GameData::getBirthFruitUnLock, 3, 200},
    {"birthCreams", &GameData::getBirthCreamUnLock, 1, 100},
    {"birthCreams", &GameData::getBirthCreamUnLock, 4, 250},
    {"birthDecorations", &GameData::getBirthDecorateUnLock, 1, 100},
    {"birthDecorations", &GameData::getBirthDecorateUnLock, 3, 200},
    {"birthCandles", &GameData::getBirthCandleUnLock, 1, 100},
    {"birthCandles", &GameData::getBirthCandleUnLock, 8, 450},
    {"birthBanners", &GameData::getHengFuUnLock, 1, 100},
    {"birthBanners", &GameData::getHengFuUnLock, 3, 200},
    {"marryCreams", &GameData::getMarryCreamUnLock, 1, 200},
    {"marryCreams", &GameData::getMarryCreamUnLock, 7, 500},
    {"marryDecorations", &GameData::getMarryDecorateUnLock, 1, 200},
    {"marryDecorations", &GameData::getMarryDecorateUnLock, 2, 250},
    {"princessHeads", &GameData::getPrincessHeadUnLock, 1, 400},
    {"princessHeads", &GameData::getPrincessHeadUnLock, 2, 500},
    {"princessHeads", &GameData::getPrincessHeadUnLock, 3, 600},
    {"princessHeads", &GameData::getPrincessHeadUnLock, 4, 600},
    {"princessCreams", &GameData::getPrincessCreamUnLock, 1, 400},
    {"princessCreams", &GameData::getPrincessCreamUnLock, 5, 1200},
    {"princessDecorations", &GameData::getPrincessDecorateUnLock, 1, 400},
    {"princessDecorations", &GameData::getPrincessDecorateUnLock, 3, 600},
    // Beyond a family's items the price still follows the family's rule.
    {"paperCups", &GameData::getPaperCupUnLcok, 30, 500},
    {"paperCreams", &GameData::getPaperCreamUnLock, 10, 550},
    {"colours", &GameData::getColorUnLock, INT_MAX, 250},
    // A far-out index yields the largest price rather than an overflowed one.
    {"princessCreams", &GameData::getPrincessCreamUnLock, INT_MAX, INT_MAX},
    {"paperDecorations", &GameData::getPaperDecorateUnLock, INT_MAX / 10, INT_MAX},
};

TEST_F(GameDataTest, PricesFollowEachFamilysRule) {
    for (const PriceCase& price : prices) {
        // Nothing has been bought in this test, so each item must come back locked and priced in
        // coins.
        unLockState state = (data()->*price.query)(price.index);
        EXPECT_EQ(state.price, price.price) << price.family << " item " << price.index;
        EXPECT_TRUE(state.isCoin) << price.family << " item " << price.index;
        EXPECT_FALSE(state.isUnLock) << price.family << " item " << price.index;
    }
}

struct CakeCase {
    int kind;
    unLockState state;
};

TEST_F(GameDataTest, CakeKindsHaveTheirPricesAndPicture) {
    // The picture depends on the device language, so it is fixed before the whole states are
    // compared.
    engine::setCurrentLanguage(engine::Language::English);
    // Only kinds 1 to 3 are for sale: kind 1 for 2500 coins, kinds 2 and 3 for 50 and 100 jewels.
    // Kinds outside that range, -1 included, count as open and free.
    const CakeCase cakes[] = {
        {0, {true, true, 0, "goumai_4.png"}},    {1, {false, true, 2500, "goumai_4.png"}},
        {2, {false, false, 50, "goumai_4.png"}}, {3, {false, false, 100, "goumai_4.png"}},
        {4, {true, true, 0, "goumai_4.png"}},    {5, {true, true, 0, "goumai_4.png"}},
        {-1, {true, true, 0, "goumai_4.png"}},
    };
    for (const CakeCase& cake : cakes) EXPECT_EQ(data()->getCakeUnLock(cake.kind), cake.state) << "kind " << cake.kind;
    engine::resetCurrentLanguage();
}

TEST_F(GameDataTest, CakePictureFollowsTheDeviceLanguage) {
    engine::setCurrentLanguage(engine::Language::Chinese);
    EXPECT_EQ(data()->getCakeUnLock(1).image, "goumai_4_1.png");
    EXPECT_EQ(data()->getCakeUnLock(0).image, "goumai_4_1.png");
    // French has no picture of its own and gets the same one as English.
    engine::setCurrentLanguage(engine::Language::French);
    EXPECT_EQ(data()->getCakeUnLock(1).image, "goumai_4.png");
    engine::resetCurrentLanguage();
}

TEST_F(GameDataTest, BoughtCakeKindIsStoredUnderItsKey) {
    // The key is the bare "cake_2"; the play count and hint flag of the same kind use longer keys
    // that begin with it.
    data()->setCakeUnLock(2, true);
    EXPECT_TRUE(settings()->getBoolForKey("cake_2"));
    EXPECT_TRUE(data()->getCakeUnLock(2).isUnLock);
    EXPECT_FALSE(data()->getCakeUnLock(1).isUnLock);
}

TEST_F(GameDataTest, OpenCakeKindsAreNeitherReadNorStored) {
    // False flags are planted for kinds that are open by rule; if they were read, both kinds would
    // come back locked.
    settings()->setBoolForKey("cake_0", false);
    settings()->setBoolForKey("cake_5", false);
    EXPECT_TRUE(data()->getCakeUnLock(0).isUnLock);
    EXPECT_TRUE(data()->getCakeUnLock(5).isUnLock);

    // Buying an open kind is accepted but leaves no key behind.
    data()->setCakeUnLock(4, true);
    EXPECT_TRUE(isAbsent("cake_4"));
}

// An item that stands alone: its key has no index, and its query and unlock take none.
struct SingleItem {
    const char* key;
    unLockState (GameData::*query)() const;
    void (GameData::*unlock)(bool);
    // The price, which the state reports with isCoin false.
    int jewels;
};

TEST_F(GameDataTest, WhiskAndBigKnifeAreBoughtWithJewels) {
    const SingleItem items[] = {
        {"diandongbang", &GameData::getDianDongBang, &GameData::setDianDongBangUnLock, 1},
        {"bigKnife", &GameData::getBigKnifeUnLock, &GameData::setBigKnifeUnLock, 2},
    };
    for (const SingleItem& item : items) {
        // Comparing whole states before and after the purchase shows that only the open flag
        // changes, while the price and the currency stay.
        EXPECT_EQ((data()->*item.query)(), (unLockState{false, false, item.jewels, ""})) << item.key;
        (data()->*item.unlock)(true);
        EXPECT_TRUE(settings()->getBoolForKey(item.key)) << item.key;
        EXPECT_EQ((data()->*item.query)(), (unLockState{true, false, item.jewels, ""})) << item.key;
    }
}

TEST_F(GameDataTest, PurchasesSurviveARestart) {
    data()->setMarryCreamUnLock(5, true);
    data()->setBigKnifeUnLock(true);
    // Closes and reopens the settings file, so the flags read below come from the file and not
    // from memory. One item from a family and one single item cover both kinds of key.
    restart();
    EXPECT_TRUE(data()->getMarryCreamUnLock(5).isUnLock);
    EXPECT_TRUE(data()->getBigKnifeUnLock().isUnLock);
}

}  // namespace
}  // namespace game_data_test
