/*
 * Stands in for the birthday controller in station tests, passing the cake between the batter
 * station, the birthday station and the oven. toPaperCup() builds the station when there is none
 * and gives it the bowl, card and order; toOvenLayer() hides it and moves its cup into an oven;
 * toPaperLayer() brings the cup back and starts the knife step. Each hand-over is written to
 * journal, so tests can check the order of events.
 */
#include "BirthdayTestController.h"

#include "cakes/BirthCakeLayer.h"
#include "cakes/TargetDlg.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "foundation/LayoutFunctions.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/OvenLayer.h"

namespace cakes_test {

namespace {
constexpr int kStationZOrder = 21;
// Above the station's 21, so the order card is drawn over it.
constexpr int kCardZOrder = 98;
}  // namespace

const std::vector<std::string>& BirthdayTestController::sheets() {
    static const std::vector<std::string> names{"img/cake/birthcup.plist", "img/cake/knifes.plist",
                                                "img/cake/se_fruits.plist", "img/cake/se_decorates.plist",
                                                "img/cake/se_creams.plist"};
    return names;
}

// The mode and the order are stored before init() runs, and the sheets are loaded before the card
// is added. The card exists in target mode only.
BirthdayTestController* BirthdayTestController::create(bool targetMode, const BirthTargetData& order) {
    auto* controller = new BirthdayTestController();
    controller->isTargetMode = targetMode;
    controller->order = order;
    controller->init();
    for (const std::string& sheet : sheets()) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    if (targetMode) controller->addOrderCard();
    controller->autorelease();
    return controller;
}

void BirthdayTestController::addOrderCard() {
    auto* card = new TargetDlg();
    card->init();
    card->autorelease();
    // A picture of the order: an empty cake with its centre marker, as the order generator's.
    orderPicture = engine::Node::create();
    engine::Node* marker = engine::Node::create();
    marker->setPosition(vec2Creater(0, 0));
    orderPicture->addChild(marker, 0, std::string(cakeCenterMarkerName));
    card->setTargetCake(orderPicture);
    targetDlg = card;
    addChild(card, kCardZOrder);
}

void BirthdayTestController::buildStation() {
    auto* built = new BirthCakeLayer();
    if (!built->init()) {
        // A station that fails to initialise is dropped here: birthLayer stays unset, and neither
        // the count nor the journal records it.
        built->release();
        return;
    }
    built->autorelease();
    built->setIsTargetMode(isTargetMode);
    addChild(built, kStationZOrder);
    birthLayer = built;
    ++stationsBuilt;
    journal.push_back("stationBuilt");
}

// The journal gets "toPaperCup" before "stationBuilt" on the first hand-over; later ones reuse the
// station and add only the former.
void BirthdayTestController::toPaperCup(engine::Node* bowlNode, SelProp* bowlProp) {
    journal.push_back("toPaperCup");
    if (!birthLayer) buildStation();
    if (birthLayer) {
        birthLayer->toPaperCup(bowlNode, bowlProp);
        birthLayer->setTargetDlg(targetDlg);
        birthLayer->setAimTargetData(order);
        // Set last, once the station has its bowl, card and order.
        birthLayer->setCurStep(BirthCakeLayer::stepPour);
    }
    // The card belongs to the station now.
    targetDlg = nullptr;
    removeDoughLayer();
}

void BirthdayTestController::toOvenLayer() {
    journal.push_back("toOvenLayer");
    if (!birthLayer) return;
    birthLayer->setVisible(false);
    // Holds a reference while the cup has no parent, so that detaching it cannot destroy it before
    // the oven takes it.
    engine::Retained<engine::Node> cup(birthLayer->getCupNode());
    if (!cup) return;
    cup->removeFromParentAndCleanup(false);
    ovenLayer = OvenLayer::create(cup.get(), halfBakedFrame, bakedFrame);
    if (ovenLayer) addChild(ovenLayer);
}

void BirthdayTestController::toPaperLayer(engine::Node* bakedCup) {
    journal.push_back("toPaperLayer");
    engine::Retained<engine::Node> cup(bakedCup);
    if (!birthLayer || !cup) return;
    for (const char* name : {"dishSp", "cupShadowSp"})
        if (engine::Node* child = cup->getChildByName(name)) child->setVisible(true);
    // The cup joins the station before the oven is removed below, so it does not go away with the
    // oven.
    moveNodeToParent(cup.get(), birthLayer, 0);
    birthLayer->setCupNode(cup.get());
    if (ovenLayer) ovenLayer->removeFromParent();
    ovenLayer = nullptr;
    birthLayer->setVisible(true);
    // Comes after the cup is set and the station is visible again, as the knife step works on that
    // cup.
    birthLayer->toKnifeLayer();
}

}  // namespace cakes_test
