/*
 * Checks the random orders that the four cake controllers draw in target mode, and the picture
 * each order puts on its card. Creating a controller draws its order, so the twister has to be
 * seeded and the clock set before the controller is made. Some tests then replay the draws with
 * generators of their own, which fixes the sequence of the picks as well as their results. Others
 * run over many seeds and check the range of what comes out. The picture tests walk the node tree
 * under the card and compare positions, z orders, colours and blending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cakes/FirstCakeLayer.h"
#include "cakes/FourthCakeLayer.h"
#include "cakes/SecondCakeLayer.h"
#include "cakes/TargetDlg.h"
#include "cakes/TargetOrderDraw.h"
#include "cakes/ThirdCakeLayer.h"
#include "engine/base/Random.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/BlendFunc.h"
#include "foundation/GameData.h"
#include "foundation/MySprite.h"
#include "foundation/ShaderSprite.h"
#include "kit/CakeNodeFunctions.h"
#include "support/GameScreenFixture.h"
#include "support/PictureFixtures.h"

namespace {

using engine::Point;

// The random orders of the four controllers, drawn with a seeded twister and a clock the test
// sets, over a fresh player's game data unless a test unlocks more.
class TargetOrderTest : public testing_support::GameScreenFixture {
protected:
    // The pictures and the clock have to be in place before a test creates its first controller,
    // since creation both draws the order and builds the card.
    void SetUp() override {
        GameScreenFixture::SetUp();
        testing_support::writePng(folder.path() + "img/", "gongzhu_18_1.png", 400, 500);
        writeTintedFrames();
        // The lambda reads clockSeconds at each call, so a test changes the time by assigning the
        // field and need not install the clock again.
        TargetOrderDraw::setClock([this] { return clockSeconds; });
    }
    void TearDown() override {
        // The clock is static while the lambda holds a pointer to this fixture, so it is replaced
        // here before the fixture is destroyed.
        TargetOrderDraw::setClock({});
        GameScreenFixture::TearDown();
    }

    // A new target-mode controller of the kind, its order drawn after seeding the twister.
    template <typename Controller>
    engine::Retained<Controller> drawWith(std::uint32_t seed) {
        // Seeding comes directly before creation; a pick taken in between would shift the whole
        // order and break the tests that replay it.
        engine::seedSharedRandom(seed);
        return engine::Retained<Controller>(Controller::create(true));
    }
    template <typename Controller>
    auto orderWith(std::uint32_t seed) {
        // The plain auto return type gives the caller a copy of the record, which stays valid
        // after the temporary controller is released at the end of this statement.
        return drawWith<Controller>(seed)->getTargetData();
    }

    // The sheets of the tinted pictures, which only a frame that exists can show.
    void writeTintedFrames() {
        using testing_support::framesInRow;
        const std::string cakeFolder = folder.path() + "img/cake/";
        const std::pair<const char*, std::vector<std::pair<std::string, engine::Size>>> sheets[] = {
            {"papercake2", {{"zhibei_zs_1_1_3.png", {200, 100}}}},
            {"birthcup", {{"shengri_3_3_2.png", {440, 150}}, {"shengri_3_3_1.png", {420, 140}}}},
            {"marrydecorate", {{"hunlidangao_1_1.png", {440, 150}}, {"hunlidangao_1_2.png", {300, 120}}}},
            {"princesscup", {{"gongzhu_15.png", {400, 300}}}}};
        for (const auto& [sheet, frames] : sheets) testing_support::writeSheet(cakeFolder, sheet, framesInRow(frames));
    }

    // The first `count` colours of the game data, as record colours.
    static std::vector<engine::Colour4F> firstColours(std::size_t count) {
        std::vector<engine::Colour4F> colours;
        for (std::size_t i = 0; i < count; ++i) colours.emplace_back(GameData::getInstance()->colors.at(i));
        return colours;
    }
    // Compares with ==, without a tolerance, which works because both sides are converted from the
    // same game data colours.
    static bool isOneOf(const engine::Colour4F& colour, const std::vector<engine::Colour4F>& colours) {
        return std::find(colours.begin(), colours.end(), colour) != colours.end();
    }
    // The picture root's children at the z order, by arrival.
    static std::vector<engine::Node*> childrenAtZ(engine::Node* root, int z) {
        // Looks at direct children only; a sprite nested deeper in the picture is not found.
        std::vector<engine::Node*> found;
        for (engine::Node* child : root->getChildren())
            if (child->getLocalZOrder() == z) found.push_back(child);
        return found;
    }

    // Below 2147483647, so this start value serves as the shuffle seed unchanged.
    std::int64_t clockSeconds = 1767000000;
};

// The twister's uniform pick, as the order generator makes it.
int uniform(std::mt19937& twister, int low, int high) { return std::uniform_int_distribution<int>(low, high)(twister); }

// Every call seeds the twister again and the clock stands still, so both runs start from the same
// state. This compares two runs with each other, not with fixed values.
TEST_F(TargetOrderTest, TheSameSeedAndClockDrawTheSameOrderTwice) {
    for (std::uint32_t seed : {3u, 77u}) {
        EXPECT_EQ(orderWith<FirstCakeLayer>(seed), orderWith<FirstCakeLayer>(seed));
        EXPECT_EQ(orderWith<SecondCakeLayer>(seed), orderWith<SecondCakeLayer>(seed));
        EXPECT_EQ(orderWith<ThirdCakeLayer>(seed), orderWith<ThirdCakeLayer>(seed));
        EXPECT_EQ(orderWith<FourthCakeLayer>(seed), orderWith<FourthCakeLayer>(seed));
    }
}

TEST_F(TargetOrderTest, ShuffleSeedsAreTheClockModuloTheMinimalStandardModulusWithoutZero) {
    // The remainder of 0 and of 2147483647 is 0, which becomes 1, while 2147483652 leaves 5.
    // std::minstd_rand also turns a zero seed into state 1. The last two clocks lie beyond a
    // signed 32-bit integer, so the remainder has to be taken in 64 bits.
    const std::pair<std::int64_t, std::uint32_t> cases[] = {{0, 1},          {5, 5},          {2147483646, 2147483646},
                                                            {2147483647, 1}, {2147483648, 1}, {2147483652, 5}};
    for (const auto& [clock, seed] : cases) {
        clockSeconds = clock;
        EXPECT_EQ(TargetOrderDraw::shuffleSeed(), seed) << clock;
    }
}

// The paper-cup order follows its draw order: colour, cup, decoration and the number of
// optional parts from the twister, the parts shuffled by the minimal-standard generator seeded
// from the second, then each drawn part in flag order.
TEST_F(TargetOrderTest, APaperOrderDrawsInItsOrderAndShufflesItsPartsFromTheSecond) {
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const PaperTargetData order = orderWith<FirstCakeLayer>(seed);
        // A private twister with the same seed repeats the controller's picks. The replay holds
        // only if creating the controller takes nothing from the shared twister before the order.
        std::mt19937 twister(seed);
        const std::vector<engine::Colour3> colours = GameData::getInstance()->getActiveColors();
        PaperTargetData expected;
        // The arguments 0 and 1 reach the first two active colours, the ones a new player's order
        // may use.
        expected.color = engine::Colour4F(colours.at(static_cast<std::size_t>(uniform(twister, 0, 1))));
        expected.cup = uniform(twister, 0, 1);
        expected.decorate = uniform(twister, 0, 1);
        // The count is picked first and the shuffle decides which parts it covers: a count of 2
        // gives true, true, false, false before the shuffle.
        const int count = uniform(twister, 1, 4);
        std::array<bool, 4> parts{};
        for (int part = 0; part < count; ++part) parts[static_cast<std::size_t>(part)] = true;
        // The shuffle has its own generator and so takes nothing from the twister; the picks after
        // it continue where the count left off.
        std::minstd_rand shuffler(static_cast<std::uint32_t>(clockSeconds % 2147483647));
        std::shuffle(parts.begin(), parts.end(), shuffler);
        // This array ties flags 0 to 3 to sugar, cream, candy and fruit. A part whose flag is
        // false takes no pick, so its field stays at -1 and the next drawn part gets the pick
        // instead. Changing the sequence here would change which part gets which value.
        std::int32_t* optional[] = {&expected.sugar, &expected.cream, &expected.candy, &expected.fruit};
        for (int part = 0; part < 4; ++part)
            if (parts[static_cast<std::size_t>(part)]) *optional[part] = uniform(twister, 0, 1);
        EXPECT_EQ(order, expected) << "seed " << seed;
    }
}

// With every candle owned, the candles of one order are the first k of the candle list
// shuffled from the same seed as the optional parts.
TEST_F(TargetOrderTest, TheCandleShuffleStartsFromTheSameSeedAsThePartShuffle) {
    // Candle 0 needs no unlocking; with 1 to 8 added, the list has the nine entries 0 to 8.
    for (int candle = 1; candle <= 8; ++candle) GameData::getInstance()->setBirthCandleUnLock(candle, true);
    int ordersWithCandles = 0;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        const BirthTargetData order = orderWith<SecondCakeLayer>(seed);
        std::mt19937 twister(seed);
        // Steps over the five picks made before the part count, as many as the colour and the four
        // families that a birthday order always has. Their values are dropped, but the twister has
        // to move past them.
        for (int pick = 0; pick < 5; ++pick) uniform(twister, 0, 1);
        const int count = uniform(twister, 1, 4);
        std::array<bool, 4> parts{};
        for (int part = 0; part < count; ++part) parts[static_cast<std::size_t>(part)] = true;
        const auto shuffleSeed = static_cast<std::uint32_t>(clockSeconds % 2147483647);
        std::minstd_rand partShuffler(shuffleSeed);
        std::shuffle(parts.begin(), parts.end(), partShuffler);
        // Flag 3 belongs to the candles. Without it the order must hold no candle, and there is
        // nothing further to replay.
        if (!parts[3]) {
            EXPECT_TRUE(order.candles.empty()) << "seed " << seed;
            continue;
        }
        ++ordersWithCandles;
        // Each of the other three parts that is set takes one pick before the candle count is
        // drawn, so those picks are skipped too.
        for (int part = 0; part < 3; ++part)
            if (parts[static_cast<std::size_t>(part)]) uniform(twister, 0, 1);
        std::vector<int> candles{0, 1, 2, 3, 4, 5, 6, 7, 8};
        // A new generator from the same seed, not the used partShuffler: going on with that one
        // would give a different permutation of the candles.
        std::minstd_rand candleShuffler(shuffleSeed);
        std::shuffle(candles.begin(), candles.end(), candleShuffler);
        // At most 8 of the nine are taken. With a pick of 3, the set holds the first three entries
        // of the shuffled list; being a set, it does not keep their shuffled sequence.
        const int kinds = uniform(twister, 1, 8);
        EXPECT_EQ(order.candles, (std::set<std::int32_t>(candles.begin(), candles.begin() + kinds))) << "seed " << seed;
    }
    // Guards against a run in which no seed sets the candle flag, where the loop would pass
    // without comparing any candles.
    EXPECT_GT(ordersWithCandles, 0);
}

TEST_F(TargetOrderTest, ANewPlayerIsOrderedOnlyItemZeroOrTheNextOneToBuy) {
    const std::vector<engine::Colour4F> colours = firstColours(2);
    const auto ownedOrNext = [](std::int32_t index) { return index == 0 || index == 1; };
    // For an optional part, -1 means that the order does not ask for it.
    const auto optional = [&](std::int32_t index) { return index == -1 || ownedOrNext(index); };
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        const PaperTargetData paper = orderWith<FirstCakeLayer>(seed);
        EXPECT_TRUE(isOneOf(paper.color, colours));
        EXPECT_TRUE(ownedOrNext(paper.cup) && ownedOrNext(paper.decorate)) << paper;
        EXPECT_TRUE(optional(paper.sugar) && optional(paper.cream) && optional(paper.candy) && optional(paper.fruit))
            << paper;
        // Each comparison adds 0 or 1: sugar 0, cream -1, candy 1 and fruit -1 make two parts.
        const int parts = (paper.sugar != -1) + (paper.cream != -1) + (paper.candy != -1) + (paper.fruit != -1);
        EXPECT_GE(parts, 1) << paper;

        const BirthTargetData birth = orderWith<SecondCakeLayer>(seed);
        EXPECT_TRUE(isOneOf(birth.color, colours));
        for (std::int32_t fixed : {birth.fruit, birth.cream, birth.upFruit, birth.upCream})
            EXPECT_TRUE(ownedOrNext(fixed)) << birth;
        EXPECT_TRUE(optional(birth.decorate) && optional(birth.candy) && optional(birth.hengfu)) << birth;
        // Two candles in the list: exactly one of them.
        EXPECT_LE(birth.candles.size(), 1u);
        for (std::int32_t candle : birth.candles) EXPECT_TRUE(ownedOrNext(candle));

        // Wedding and princess orders have no optional parts, so -1 is not accepted in any of
        // their fields.
        const MarryTargetData marry = orderWith<ThirdCakeLayer>(seed);
        EXPECT_TRUE(isOneOf(marry.color, colours));
        EXPECT_TRUE(ownedOrNext(marry.cream) && ownedOrNext(marry.upCream) && ownedOrNext(marry.decorate)) << marry;

        const PrincessTargetData princess = orderWith<FourthCakeLayer>(seed);
        EXPECT_TRUE(isOneOf(princess.color, colours));
        EXPECT_TRUE(ownedOrNext(princess.head) && ownedOrNext(princess.cream) && ownedOrNext(princess.decorate))
            << princess;
    }
}

TEST_F(TargetOrderTest, OrdersHaveOneToFourOptionalPartsAndNeverTheWholeCandleSet) {
    for (int candle = 1; candle <= 8; ++candle) GameData::getInstance()->setBirthCandleUnLock(candle, true);
    std::set<int> partCounts;
    std::set<std::size_t> candleCounts;
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        // The clock moves along with the seed. With a fixed clock every order would shuffle its
        // flags by the same permutation, and only the counts would vary.
        clockSeconds = 1767000000 + seed;
        const PaperTargetData paper = orderWith<FirstCakeLayer>(seed);
        partCounts.insert((paper.sugar != -1) + (paper.cream != -1) + (paper.candy != -1) + (paper.fruit != -1));
        const BirthTargetData birth = orderWith<SecondCakeLayer>(seed);
        if (!birth.candles.empty()) candleCounts.insert(birth.candles.size());
    }
    EXPECT_EQ(partCounts, (std::set<int>{1, 2, 3, 4}));
    // Stops the test here if no order had candles, because the next lines dereference the ends of
    // the set.
    ASSERT_FALSE(candleCounts.empty());
    EXPECT_GE(*candleCounts.begin(), 1u);
    // The set is sorted, so its last element is the largest number of candles seen in one order.
    EXPECT_EQ(*candleCounts.rbegin(), 8u) << "at most size - 1 of the nine kinds";
}

// The game data's head list runs one head past the head tray; an order for that head could
// never be matched, so orders keep to the tray's four.
TEST_F(TargetOrderTest, PrincessOrdersAskOnlyForHeadsTheHeadTrayOffers) {
    for (int head = 1; head <= 3; ++head) GameData::getInstance()->setPrincessHeadUnLock(head, true);
    // Makes sure that head 4 really is in the list the game data offers; otherwise its absence
    // from the orders would prove nothing.
    ASSERT_EQ(GameData::getInstance()->getActivePrincessHeadVec(), (std::vector<int>{0, 1, 2, 3, 4}));
    std::set<std::int32_t> heads;
    // Collects the heads over many seeds. The comparison below fails for a head that never turns
    // up as well as for one too many.
    for (std::uint32_t seed = 1; seed <= 120; ++seed) heads.insert(orderWith<FourthCakeLayer>(seed).head);
    EXPECT_EQ(heads, (std::set<std::int32_t>{0, 1, 2, 3}));
}

TEST_F(TargetOrderTest, AWeddingOrdersDecorationIsOneOfTheStationsThree) {
    // Unlocks creams 1 to 7 and decorations 1 and 2, so that the orders can reach the whole range
    // of both.
    for (int index = 1; index <= 7; ++index) GameData::getInstance()->setMarryCreamUnLock(index, true);
    for (int index = 1; index <= 2; ++index) GameData::getInstance()->setMarryDecorateUnLock(index, true);
    std::set<std::int32_t> decorations;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        const MarryTargetData order = orderWith<ThirdCakeLayer>(seed);
        decorations.insert(order.decorate);
        EXPECT_TRUE(order.cream >= 0 && order.cream <= 7 && order.upCream >= 0 && order.upCream <= 7) << order;
    }
    EXPECT_EQ(decorations, (std::set<std::int32_t>{0, 1, 2}));
}

// --- The order's picture on the card -----------------------------------------------------------------

// Where the picture's centre marker lies in the card picture's space.
Point markerOnCard(TargetDlg* card) {
    engine::Node* root = card->getTargetCake();
    engine::Node* marker = root->getChildByName(cakeCenterMarkerName);
    // The marker's position is in the root's space. Going through world space takes in the root's
    // own scale and position, which is why the tests can compare the result with plain card
    // coordinates.
    return card->getCardSprite()->convertToNodeSpace(root->convertToWorldSpace(marker->getPosition()));
}

TEST_F(TargetOrderTest, EachKindCentresItsPictureOnTheCardTheBirthdayCake40Lower) {
    // Half of the 400 by 500 card picture that SetUp writes.
    const Point cardCentre{200, 250};
    struct Kind {
        engine::Retained<CakeLayer> controller;
        Point centre;
        float scale;
        float offset;
    };
    // The centre is in the picture's own unscaled space, the offset in the card's. The birthday
    // marker, at (365, 640) in its picture, therefore has to land at (200, 210) on the card.
    Kind kinds[] = {{engine::Retained<CakeLayer>(FirstCakeLayer::create(true)), {0, 160}, 1.0f, 0},
                    {engine::Retained<CakeLayer>(SecondCakeLayer::create(true)), {365, 640}, 1.0f, -40},
                    {engine::Retained<CakeLayer>(ThirdCakeLayer::create(true)), {365, 720}, 0.9f, 0},
                    {engine::Retained<CakeLayer>(FourthCakeLayer::create(true)), {358, 700}, 0.9f, 0}};
    for (Kind& kind : kinds) {
        SCOPED_TRACE(kind.controller->typeName());
        TargetDlg* card = kind.controller->getTargetDlg();
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->getParent(), kind.controller.get());
        EXPECT_EQ(card->getLocalZOrder(), 98);
        engine::Node* root = card->getTargetCake();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getParent(), card->getCardSprite());
        EXPECT_FLOAT_EQ(root->getScale(), kind.scale);
        engine::Node* marker = root->getChildByName(cakeCenterMarkerName);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->getLocalZOrder(), 101);
        EXPECT_TRUE(marker->getPosition().near(kind.centre));
        // The tolerance leaves room for float rounding, since the point has passed through the
        // scaled root and through world space.
        EXPECT_TRUE(markerOnCard(card).near(cardCentre + Point(0, kind.offset), 0.01f))
            << markerOnCard(card).x << ", " << markerOnCard(card).y;
    }
}

// The tinted pictures of each kind, how many and whether they blend non-premultiplied.
TEST_F(TargetOrderTest, TheBatterPicturesAreTintedWithTheOrdersColour) {
    struct Kind {
        engine::Retained<CakeLayer> controller;
        engine::Colour4F colour;
        std::size_t tinted;
        bool nonPremultiplied;
    };
    // One seed serves all four controllers, which draw one after another from the same stream. The
    // test doesn't predict the colours; it reads them from each controller's order.
    engine::seedSharedRandom(9);
    engine::Retained<FirstCakeLayer> paper(FirstCakeLayer::create(true));
    engine::Retained<SecondCakeLayer> birth(SecondCakeLayer::create(true));
    engine::Retained<ThirdCakeLayer> marry(ThirdCakeLayer::create(true));
    engine::Retained<FourthCakeLayer> princess(FourthCakeLayer::create(true));
    Kind kinds[] = {{engine::Retained<CakeLayer>(paper.get()), paper->getTargetData().color, 1, false},
                    {engine::Retained<CakeLayer>(birth.get()), birth->getTargetData().color, 2, true},
                    {engine::Retained<CakeLayer>(marry.get()), marry->getTargetData().color, 2, true},
                    {engine::Retained<CakeLayer>(princess.get()), princess->getTargetData().color, 1, true}};
    for (Kind& kind : kinds) {
        SCOPED_TRACE(kind.controller->typeName());
        EXPECT_EQ(kind.colour.a, 1.0f);
        std::vector<ShaderSprite*> tinted;
        // Tells the tinted pictures from the others by their type, among the direct children of
        // the picture root.
        for (engine::Node* child : kind.controller->getTargetDlg()->getTargetCake()->getChildren())
            if (auto* sprite = dynamic_cast<ShaderSprite*>(child)) tinted.push_back(sprite);
        ASSERT_EQ(tinted.size(), kind.tinted);
        for (ShaderSprite* sprite : tinted) {
            EXPECT_EQ(sprite->getBlendC4f(), kind.colour);
            // Compares two truth values, so the paper cup's sprite fails if it does use the
            // non-premultiplied blend.
            EXPECT_EQ(sprite->getBlendFunc() == engine::BlendFunc::alphaNonPremultiplied(), kind.nonPremultiplied);
        }
    }
}

TEST_F(TargetOrderTest, TheBirthdayPictureShowsTheFourthAndLaterCandlesOnTheThirdPlace) {
    for (int candle = 1; candle <= 8; ++candle) GameData::getInstance()->setBirthCandleUnLock(candle, true);
    engine::Retained<SecondCakeLayer> controller;
    // Tries seeds until an order has five or more candles, so that at least three of them, from
    // the third on, have to share the last place.
    for (std::uint32_t seed = 1; seed <= 200 && !controller; ++seed) {
        clockSeconds = 1767000000 + seed;
        engine::Retained<SecondCakeLayer> drawn = drawWith<SecondCakeLayer>(seed);
        if (drawn->getTargetData().candles.size() >= 5) controller = drawn;
    }
    ASSERT_TRUE(controller);
    const std::vector<engine::Node*> candles = childrenAtZ(controller->getTargetDlg()->getTargetCake(), 13);
    // One node per ordered candle, even where several lie on the same spot.
    ASSERT_EQ(candles.size(), controller->getTargetData().candles.size());
    EXPECT_TRUE(candles[0]->getPosition().near({286, 814}));
    EXPECT_TRUE(candles[1]->getPosition().near({440, 816}));
    for (std::size_t later = 2; later < candles.size(); ++later)
        EXPECT_TRUE(candles[later]->getPosition().near({365, 852})) << later;
}

TEST_F(TargetOrderTest, ThePaperPictureFillsTheToppingSlotsInOrderWithTheToppingsItHas) {
    // The outer cups a new player's orders use, sized so that the places, offsets from the outer
    // cup's centre, differ from the same numbers taken from its corner.
    for (const char* cup : {"zhibei_4_1_1.png", "zhibei_4_2_1.png"})
        testing_support::writePng(folder.path() + "img/cake/", cup, 120, 160);
    // Half of the 120 by 160 cup written above. The first slot's offset (0, 73) thus means (60,
    // 153) in the cup's space.
    const Point cupCentre{60, 80};
    const Point slots[] = {{0, 73}, {1, 110}, {0, 110}, {6, 143}};
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        clockSeconds = 1767000000 + seed;
        engine::Retained<FirstCakeLayer> controller = drawWith<FirstCakeLayer>(seed);
        const PaperTargetData order = controller->getTargetData();
        engine::Node* root = controller->getTargetDlg()->getTargetCake();
        for (const char* name : {"dishSp", "cupShadowSp", "cupInsideSp", "cakeSp", "cupOutsideSp"})
            EXPECT_NE(root->getChildByName(name), nullptr) << name;
        engine::Node* outside = root->getChildByName("cupOutsideSp");
        ASSERT_NE(outside, nullptr);
        EXPECT_EQ(outside->getLocalZOrder(), 100);
        // Confirms that the order uses one of the two cups written above; with a cup of another
        // size the expected positions would not apply.
        ASSERT_EQ(outside->getContentSize(), engine::Size(120, 160)) << order;
        // The decoration, then the toppings the order has in the order sugar, cream, candy, fruit
        // (z 0 to 3), each in the next free slot.
        std::vector<int> zOrders;
        // The vector grows for absent toppings too, so a topping's z is fixed by its family, not
        // by how many came before it. Without sugar and candy the result is -1, 1, -1, 3.
        for (std::int32_t index : {order.sugar, order.cream, order.candy, order.fruit})
            zOrders.push_back(index == -1 ? -1 : static_cast<int>(zOrders.size()));
        // Advances only for a topping that is present: with cream and fruit alone, cream takes
        // slot 0 and fruit slot 1, although their z orders are 1 and 3.
        std::size_t slot = 0;
        for (int z = 0; z < 4; ++z) {
            if (zOrders[static_cast<std::size_t>(z)] == -1) continue;
            const std::vector<engine::Node*> topping = childrenAtZ(outside, z);
            ASSERT_EQ(topping.size(), 1u) << "z " << z;
            EXPECT_TRUE(topping[0]->getPosition().near(cupCentre + slots[slot++])) << "z " << z;
        }
        // The toppings plus the decoration and nothing else, so two toppings make three children.
        EXPECT_EQ(outside->getChildrenCount(), slot + 1);
        const std::vector<engine::Node*> decoration = childrenAtZ(outside, 100);
        ASSERT_EQ(decoration.size(), 1u) << "the decoration";
        EXPECT_TRUE(decoration[0]->getPosition().near(cupCentre + Point(0, -40)));
    }
}

}  // namespace
