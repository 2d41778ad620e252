#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cakes/BirthCakeLayer.h"
#include "cakes/CakeClassifyLayer.h"
#include "cakes/FirstCakeLayer.h"
#include "cakes/FourthCakeLayer.h"
#include "cakes/MarryCakeLayer.h"
#include "cakes/PaperCakeLayer.h"
#include "cakes/PrincessCakeLayer.h"
#include "cakes/SecondCakeLayer.h"
#include "cakes/TargetDlg.h"
#include "cakes/ThirdCakeLayer.h"
#include "engine/action/ScaleTo.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/GameData.h"
#include "foundation/NodeFunctions.h"
#include "kit/BatterFixture.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/DoughLayer.h"
#include "kit/OvenLayer.h"
#include "kit/SelProp.h"
#include "support/PictureFixtures.h"

namespace {

using engine::Point;

// One kind of cake: its controller, its sheets, and, once its decorating station exists, whether
// the station holds the controller's order as its aim.
struct KindCase {
    // Becomes part of the generated test names, so it must stay unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<CakeLayer*(bool)> create;
    // Bare names without folder or extension; the sheet test builds both the file and its probe
    // frame from them.
    std::vector<std::string> sheets;
    // Gives false while the controller has no station, so it only makes sense after the bowl
    // hand-over.
    std::function<bool(CakeLayer*)> stationHasTheOrder;
};

// Whether the controller's station is the kind's and holds the controller's order as its aim.
template <typename Controller, typename Station>
bool stationHasTheOrder(CakeLayer* cake) {
    // Unchecked cast: the row's create function must really make a Controller. The station's cast
    // below is checked, so a missing station or one of another kind gives false instead of a bad
    // read.
    auto* controller = static_cast<Controller*>(cake);
    auto* station = dynamic_cast<Station*>(controller->getStation());
    return station && station->getAimTargetData() == controller->getTargetData();
}

// GoogleTest finds this by argument-dependent lookup and prints the kind's name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const KindCase& kind, std::ostream* os) { *os << kind.name; }

// In each row the Controller type given to stationHasTheOrder must match the one its create
// function makes. A new kind needs only a new row to run through both parameterised tests in both
// modes.
const KindCase kKinds[] = {
    {"Paper",
     [](bool target) { return FirstCakeLayer::create(target); },
     {"papercake2", "papercake3", "papercake4", "papercake5"},
     stationHasTheOrder<FirstCakeLayer, PaperCakeLayer>},
    {"Birth",
     [](bool target) { return SecondCakeLayer::create(target); },
     {"birthcup", "knifes", "se_fruits", "se_decorates", "se_creams"},
     stationHasTheOrder<SecondCakeLayer, BirthCakeLayer>},
    {"Marry",
     [](bool target) { return ThirdCakeLayer::create(target); },
     {"birthcup", "marrydecorate", "merrycream"},
     stationHasTheOrder<ThirdCakeLayer, MarryCakeLayer>},
    {"Princess",
     [](bool target) { return FourthCakeLayer::create(target); },
     {"princesscup", "princess_dec"},
     stationHasTheOrder<FourthCakeLayer, PrincessCakeLayer>},
};

// A controller of the game at z 20 of the running scene, over the batter station's and the
// oven's fixture; the batter station's helpers drive the controller's own batter station.
class CakeControllerTest : public kit_test::BatterFixture {
protected:
    // Null until addCake has run, so the batter helpers cannot be used before it.
    CakeLayer* batterOwner() const override { return cake; }

    // Tests that need only the common interface leave Controller at its default. A test that names
    // a type must pass a controller of that type, as the cast is not checked.
    template <typename Controller = CakeLayer>
    Controller* addCake(CakeLayer* created) {
        cake = created;
        scene->addChild(cake, 20);
        tick(0);
        return static_cast<Controller*>(cake);
    }
    // The batter station's whole work by touches, up to the hand-over by its next arrow.
    void mixBatter() {
        // Both stages must be complete before the next arrow is tapped, for that tap is what calls
        // the controller's toPaperCup. The tick of zero length runs a frame without moving the
        // animations on.
        finishStageZero();
        finishStageOne();
        tap(nextArrow);
        tick(0);
    }
    // A bowl as the batter station hands it over, on the batter station.
    std::pair<engine::Node*, SelProp*> bowlOnBatterStation() {
        // A shortcut past the touches of mixBatter. Both nodes get a parent because a bowl without
        // one is not taken over, and the batter station must still exist, so this works only
        // before the hand-over.
        engine::Node* bowlNode = engine::Node::create();
        SelProp* bowlProp = SelProp::create("#changjing_3_1.png");
        bowlProp->setTag(CakeClassifyLayer::bowlPropTag);
        cake->getDoughLayer()->addChild(bowlNode);
        cake->getDoughLayer()->addChild(bowlProp, 20);
        return {bowlNode, bowlProp};
    }
    // The children of the controller of a type.
    template <typename Child>
    std::vector<Child*> childrenOf() const {
        // Looks at direct children only: a card that has moved into the station is no longer found
        // here. Classes derived from Child count as well.
        std::vector<Child*> found;
        for (engine::Node* child : cake->getChildren())
            if (auto* typed = dynamic_cast<Child*>(child)) found.push_back(typed);
        return found;
    }

    // Not retained: the scene keeps the controller alive, so after removeFromParent the pointer
    // must not be used until addCake sets it again.
    CakeLayer* cake = nullptr;
};

// --- Every kind, in both modes ---------------------------------------------------------------------

class EveryKindTest : public CakeControllerTest, public testing::WithParamInterface<std::tuple<KindCase, bool>> {
protected:
    // Index 0 is the kind and index 1 the mode, in the order testing::Combine lists them below.
    const KindCase& kind() const { return std::get<0>(GetParam()); }
    bool targetMode() const { return std::get<1>(GetParam()); }
};

TEST_P(EveryKindTest, TheControllerHoldsTheKitchenTheBatterStationTheKindsSheetsAndInTargetModeTheCard) {
    // The files must be there before the controller is made, since it loads its sheets by itself.
    // Each gets one frame named after it, such as "papercake2_probe.png", so finding that frame in
    // the cache shows that this very sheet was loaded.
    for (const std::string& sheet : kind().sheets)
        testing_support::writeSheet(folder.path() + "img/cake/", sheet,
                                    testing_support::framesInRow({{sheet + "_probe.png", {10, 10}}}));
    addCake(kind().create(targetMode()));
    EXPECT_EQ(cake->getIsTargetMode(), targetMode());
    for (const std::string& sheet : kind().sheets)
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(sheet + "_probe.png"), nullptr)
            << sheet;

    ASSERT_NE(cake->getDoughLayer(), nullptr);
    EXPECT_EQ(cake->getDoughLayer()->getParent(), cake);
    EXPECT_EQ(cake->getDoughLayer()->getLocalZOrder(), 0);
    ASSERT_EQ(childrenOf<BackgroundLayer>().size(), 1u);
    EXPECT_EQ(childrenOf<BackgroundLayer>()[0]->getLocalZOrder(), -2);
    // Station and oven are built on demand, by the bowl hand-over and the oven hand-over, so
    // neither may exist yet.
    EXPECT_EQ(cake->getStation(), nullptr);
    EXPECT_EQ(cake->getOvenLayer(), nullptr);
    const std::vector<TargetDlg*> cards = childrenOf<TargetDlg>();
    if (targetMode()) {
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cake->getTargetDlg(), cards[0]);
        EXPECT_EQ(cards[0]->getLocalZOrder(), 98);
        EXPECT_TRUE(cards[0]->getEntered()) << "its show starts as the controller enters";
        EXPECT_NE(cards[0]->getTargetCake(), nullptr);
    } else {
        EXPECT_TRUE(cards.empty());
        EXPECT_EQ(cake->getTargetDlg(), nullptr);
    }
}

TEST_P(EveryKindTest, TheBatterStationHandsTheBowlOverByTouches) {
    addCake(kind().create(targetMode()));
    // Fetched before the hand-over moves the card into the station. In free mode it is null, and
    // the later comparison then checks that the station got no card either.
    TargetDlg* card = cake->getTargetDlg();
    mixBatter();
    CakeClassifyLayer* station = cake->getStation();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(station->getParent(), cake);
    EXPECT_EQ(station->getLocalZOrder(), 21);
    EXPECT_EQ(station->getIsTargetMode(), targetMode());
    // Step 2 is the pour step, at which each kind's station starts once it has the bowl.
    EXPECT_EQ(station->getCurStep(), 2);
    EXPECT_NE(station->getBowlProp(), nullptr);
    EXPECT_EQ(station->getBowlProp()->getParent(), station);
    EXPECT_EQ(cake->getDoughLayer(), nullptr);
    EXPECT_TRUE(childrenOf<DoughLayer>().empty());
    EXPECT_EQ(station->getTargetDlg(), card);
    if (card) {
        EXPECT_EQ(card->getParent(), station);
        EXPECT_EQ(card->getLocalZOrder(), 98);
    }
    // Checked in free mode too, where the two orders must also compare equal.
    EXPECT_TRUE(kind().stationHasTheOrder(cake));
}

// Four kinds times two modes give eight runs of each test, with names such as "PaperTarget" and
// "BirthFree".
INSTANTIATE_TEST_SUITE_P(Controllers, EveryKindTest, testing::Combine(testing::ValuesIn(kKinds), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<KindCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "Target" : "Free");
                         });

// --- The oven hand-overs -------------------------------------------------------------------------

// A two-tier station for the wedding controller's oven hand-overs: it builds a lower and an
// upper tin from the bowl and counts its step after the oven.
class TwoTierStation : public CakeClassifyLayer {
public:
    static TwoTierStation* create() {
        auto* station = new TwoTierStation();
        station->init();
        station->autorelease();
        return station;
    }
    void toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) override {
        // The result is not looked at, so the tins are built on each call, and a second hand-over
        // puts a fresh pair in the place of the first.
        takeOverBowl(bowlNode, bowlProp);
        engine::Node* lower = engine::Node::create();
        // The dish and the shadow are named so that the wedding test can look them up and see that
        // they are visible again after the oven. The upper tin has a cake sprite only.
        for (const char* name : {"dishSp", "cupShadowSp", "cakeSp"}) lower->addChild(engine::Sprite::create(), 0, name);
        addChild(lower);
        setCupNode(lower);
        upCup = engine::Node::create();
        upCup->addChild(engine::Sprite::create(), 0, std::string("cakeSp"));
        addChild(upCup);
    }
    // The upper tin is not in the station's cup slot; it is reached through this override, and the
    // wedding test expects the oven to hold it next to the lower one.
    engine::Node* getUpCupNode() const override { return upCup; }

    engine::Node* upCup = nullptr;  // a child until the oven takes it
    int afterOvenSteps = 0;
};

// The wedding controller with the two-tier station standing in for the wedding station.
class TwoTierController : public ThirdCakeLayer {
public:
    static TwoTierController* create() {
        auto* controller = new TwoTierController();
        // Set before init, so that init already runs with the mode known.
        controller->isTargetMode = false;
        controller->init();
        controller->autorelease();
        return controller;
    }
    // Null before the first hand-over. The cast holds because createStation below makes nothing
    // but a TwoTierStation.
    TwoTierStation* station() const { return static_cast<TwoTierStation*>(classifyLayer); }
    int stationsBuilt = 0;

protected:
    CakeClassifyLayer* createStation() override {
        // Counting here shows whether a second bowl reuses the station: the count must still be 1
        // afterwards.
        ++stationsBuilt;
        return TwoTierStation::create();
    }
    void openAfterOvenStep(CakeClassifyLayer* station) override {
        ++static_cast<TwoTierStation*>(station)->afterOvenSteps;
    }
};

TEST_F(CakeControllerTest, TheWeddingControllerBakesBothTinsAndGetsTheLowerOneBack) {
    auto* controller = addCake<TwoTierController>(TwoTierController::create());
    auto [bowlNode, bowlProp] = bowlOnBatterStation();
    controller->toPaperCup(bowlNode, bowlProp);
    TwoTierStation* station = controller->station();
    ASSERT_NE(station, nullptr);
    EXPECT_EQ(controller->getDoughLayer(), nullptr);
    engine::Node* lower = station->getCupNode();
    engine::Node* upper = station->getUpCupNode();
    // The cake is still rising from its pour when the oven takes it.
    lower->setScale(0.5f);
    lower->runAction(engine::ScaleTo::create(1.0f, 1.0f));
    tick(0);

    controller->toOvenLayer();
    OvenLayer* oven = controller->getOvenLayer();
    ASSERT_NE(oven, nullptr);
    EXPECT_EQ(oven->getParent(), controller);
    EXPECT_EQ(oven->getLocalZOrder(), 0);
    EXPECT_EQ(oven->getCupNode(), lower);
    EXPECT_EQ(oven->getupCupNode(), upper);
    EXPECT_FALSE(station->isVisible());
    // Fails only if the tin is both shown and still the station's child; being visible inside the
    // oven is fine.
    EXPECT_FALSE(g_isVisibleInSecene(lower) && lower->getParent() == station);
    ticks(30);
    // The scale runs from 0.5 to 1 in one second, so it passes 0.6 after 0.2 s. Had the move into
    // the oven stopped the action, it would still be 0.5.
    EXPECT_GT(lower->getScale(), 0.6f) << "the rise goes on in the oven";
    controller->toOvenLayer();
    EXPECT_EQ(controller->getOvenLayer(), oven) << "one oven at a time";

    // Once the oven is removed nothing else need hold the upper tin, and its parent is still read
    // below, so the test keeps its own reference.
    engine::Retained<engine::Node> keptUpper(upper);
    oven->take_cupNode();
    tick(0);
    EXPECT_EQ(controller->getOvenLayer(), nullptr);
    EXPECT_TRUE(childrenOf<OvenLayer>().empty());
    EXPECT_EQ(lower->getParent(), station);
    EXPECT_EQ(lower->getLocalZOrder(), 0);
    EXPECT_TRUE(lower->getPosition().near({0, 0}));
    EXPECT_EQ(station->getCupNode(), lower);
    EXPECT_TRUE(lower->getChildByName("dishSp")->isVisible());
    EXPECT_TRUE(lower->getChildByName("cupShadowSp")->isVisible());
    EXPECT_TRUE(station->isVisible());
    EXPECT_EQ(station->afterOvenSteps, 1);
    EXPECT_NE(upper->getParent(), station) << "the upper tin went with the oven";

    // A second bowl hand-over reuses the station.
    engine::Node* secondBowl = engine::Node::create();
    // The batter station is gone by now, so the bowl gets the station itself as its parent;
    // without one it would not be taken over.
    station->addChild(secondBowl);
    controller->toPaperCup(secondBowl, nullptr);
    EXPECT_EQ(controller->station(), station);
    EXPECT_EQ(controller->stationsBuilt, 1);
}

// A kind's controller with the two-tier stand-in in place of its own station.
template <typename Controller>
class StandInStationController : public Controller {
public:
    static StandInStationController* create() {
        auto* controller = new StandInStationController();
        // Free mode only, so no order card takes part in these runs.
        controller->setIsTargetMode(false);
        controller->init();
        controller->autorelease();
        return controller;
    }

protected:
    // The one thing replaced. Unlike TwoTierController, the kind's own step after the oven stays
    // in place and meets a station that is not its own.
    CakeClassifyLayer* createStation() override { return TwoTierStation::create(); }
};

// A controller checks its station's kind before the kind's own steps: a station of another kind
// still gets the bowl, goes through the oven and comes back, without the order or the step after
// the oven.
TEST_F(CakeControllerTest, AStationOfAnotherKindGoesThroughTheOvenWithoutTheKindsSteps) {
    const std::function<CakeLayer*()> kinds[] = {[] { return StandInStationController<FirstCakeLayer>::create(); },
                                                 [] { return StandInStationController<SecondCakeLayer>::create(); },
                                                 [] { return StandInStationController<ThirdCakeLayer>::create(); },
                                                 [] { return StandInStationController<FourthCakeLayer>::create(); }};
    for (const auto& create : kinds) {
        addCake(create());
        // Names the controller in failure messages, since the loop runs four of them in one test.
        // A failed ASSERT ends the whole test, and the kinds after it do not run.
        SCOPED_TRACE(cake->typeName());
        auto [bowlNode, bowlProp] = bowlOnBatterStation();
        cake->toPaperCup(bowlNode, bowlProp);
        auto* station = dynamic_cast<TwoTierStation*>(cake->getStation());
        ASSERT_NE(station, nullptr);
        EXPECT_EQ(station->getCurStep(), 2);
        engine::Node* lower = station->getCupNode();
        cake->toOvenLayer();
        OvenLayer* oven = cake->getOvenLayer();
        ASSERT_NE(oven, nullptr);
        oven->take_cupNode();
        tick(0);
        EXPECT_EQ(cake->getOvenLayer(), nullptr);
        EXPECT_EQ(station->getCupNode(), lower);
        EXPECT_TRUE(station->isVisible());
        // Still at the pour step: the cake came back, but the kind's step after the oven was not
        // opened.
        EXPECT_EQ(station->getCurStep(), 2);
        // Clears the scene for the next kind, whose addCake then replaces the pointer.
        cake->removeFromParent();
    }
}

// A paper-cup controller whose station could not be built.
class StationlessController : public FirstCakeLayer {
public:
    static StationlessController* create(bool targetMode) {
        auto* controller = new StationlessController();
        controller->isTargetMode = targetMode;
        controller->init();
        controller->autorelease();
        return controller;
    }

protected:
    // A null station must stop the hand-over before the batter station or the card is given up.
    CakeClassifyLayer* createStation() override { return nullptr; }
};

TEST_F(CakeControllerTest, WithoutAStationTheBatterStationAndTheCardStay) {
    auto* controller = addCake<StationlessController>(StationlessController::create(true));
    TargetDlg* card = controller->getTargetDlg();
    ASSERT_NE(card, nullptr);
    mixBatter();
    EXPECT_EQ(logLinesWith("no decorating station").size(), 1u);
    EXPECT_EQ(controller->getStation(), nullptr);
    ASSERT_NE(controller->getDoughLayer(), nullptr);
    EXPECT_EQ(controller->getDoughLayer()->getParent(), controller);
    EXPECT_EQ(controller->getTargetDlg(), card);
    EXPECT_EQ(card->getParent(), controller);

    // Nothing to bake and nothing to hand back.
    controller->toOvenLayer();
    // With no station to receive it, the loose cup must be ignored, and the batter station must
    // stay where it is.
    controller->toPaperLayer(engine::Node::create());
    tick(0);
    EXPECT_EQ(controller->getOvenLayer(), nullptr);
    EXPECT_TRUE(childrenOf<OvenLayer>().empty());
    EXPECT_EQ(controller->getDoughLayer()->getParent(), controller);
}

// Normal play always has a cake at the oven hand-over; without one nothing is baked and the
// station stays on screen.
TEST_F(CakeControllerTest, WithoutACakeTheOvenHandOverAddsNoOven) {
    auto* controller = addCake<SecondCakeLayer>(SecondCakeLayer::create(false));
    auto [bowlNode, bowlProp] = bowlOnBatterStation();
    controller->toPaperCup(bowlNode, bowlProp);
    BirthCakeLayer* station = controller->getClassifyLayer();
    ASSERT_NE(station, nullptr);
    // Empties the slot after a normal hand-over, so the cake is all that is missing: station and
    // bowl are in place.
    station->setCupNode(nullptr);
    controller->toOvenLayer();
    tick(0);
    EXPECT_EQ(controller->getOvenLayer(), nullptr);
    EXPECT_TRUE(childrenOf<OvenLayer>().empty());
    EXPECT_TRUE(station->isVisible());
    EXPECT_EQ(logLinesWith("no cake to bake").size(), 1u);

    // A null cake handed back must not open the step after the oven, so the station stays at the
    // pour step.
    controller->toPaperLayer(nullptr);
    EXPECT_TRUE(station->isVisible());
    EXPECT_EQ(station->getCurStep(), BirthCakeLayer::stepPour);
}

}  // namespace
