/*
 * Checks the price badge that marks an item as locked. The first tests build a badge directly and
 * look through its children for the currency picture and the price; the later ones attach it with
 * lockItem and check its place, its tilt and the lock state. That state is nothing more than a
 * visible child of a known name, so locking, asking and unlocking have to agree on the name.
 */
#include <gtest/gtest.h>

#include <string>

#include "KitFixture.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/GameData.h"
#include "kit/UnLockSprite.h"

namespace kit_test {
namespace {

using engine::Point;

class UnLockSpriteTest : public KitFixture {
protected:
    // The badge's currency icon and price label.
    static engine::Sprite* currencyOf(UnLockSprite* badge) {
        // Children are told apart by type, and the first match is returned, or null when there is
        // none.
        for (engine::Node* child : badge->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) return sprite;
        return nullptr;
    }
    static engine::CharMapLabel* priceOf(UnLockSprite* badge) {
        for (engine::Node* child : badge->getChildren())
            if (auto* label = dynamic_cast<engine::CharMapLabel*>(child)) return label;
        return nullptr;
    }
    // Compares the displayed frame itself, as two pictures of equal size could not be told apart
    // by their content size.
    static bool shows(engine::Sprite* sprite, const std::string& frame) {
        return sprite->isFrameDisplayed(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }
};

TEST_F(UnLockSpriteTest, ABadgeInCoinsShowsTheCoinAndThePrice) {
    // Colour 2 costs 100 coins.
    const unLockState state = GameData::getInstance()->getColorUnLock(2);
    // Stops the test if the price table no longer gives this colour in coins, since the checks
    // below would then look for the wrong picture.
    ASSERT_TRUE(state.isCoin);
    UnLockSprite* badge = UnLockSprite::create(UnLockSprite::trayItemFrame, state);
    EXPECT_TRUE(shows(badge, "zhibei_2_2.png"));
    EXPECT_EQ(badge->getContentSize(), kBadgeSize);

    engine::Sprite* currency = currencyOf(badge);
    ASSERT_NE(currency, nullptr);
    EXPECT_TRUE(shows(currency, "xuanze_4_3.png"));
    EXPECT_EQ(currency->getPosition(), Point(0.4f * kBadgeSize.width, 0.5f * kBadgeSize.height));
    EXPECT_EQ(currency->getScale(), 0.8f);

    engine::CharMapLabel* price = priceOf(badge);
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), std::to_string(state.price));
    EXPECT_EQ(price->getString(), "100");
    EXPECT_EQ(price->getPictureFile(), "fonts/goumai_6.png");
    // Three digits, each in a cell 24 wide and 30 high.
    EXPECT_EQ(price->getContentSize(), engine::Size(3 * 24, 30));
    EXPECT_EQ(price->getScale(), 0.65f);
    EXPECT_EQ(price->getPosition(), Point(kBadgeSize.width / 2 + 35, kBadgeSize.height / 2));
}

TEST_F(UnLockSpriteTest, ABadgeInJewelsShowsTheJewel) {
    // The electric whisk costs one jewel.
    const unLockState state = GameData::getInstance()->getDianDongBang();
    ASSERT_FALSE(state.isCoin);
    UnLockSprite* badge = UnLockSprite::create(UnLockSprite::trayItemFrame, state);
    EXPECT_TRUE(shows(currencyOf(badge), "xuanze_4_2.png"));
    EXPECT_EQ(priceOf(badge)->getString(), "1");
}

TEST_F(UnLockSpriteTest, AMissingFrameStillGivesABadgeWithItsPrice) {
    UnLockSprite* badge = UnLockSprite::create("no_such_badge.png", {false, true, 40, ""});
    ASSERT_NE(badge, nullptr);
    // A missing picture leaves a badge of zero size, not null, and the price label is still added
    // to it.
    EXPECT_EQ(badge->getContentSize(), engine::Size());
    EXPECT_EQ(priceOf(badge)->getString(), "40");
}

TEST_F(UnLockSpriteTest, ALockedItemCarriesAnUprightBadgeAtItsOffset) {
    engine::Layer* station = engine::Layer::create();
    scene->addChild(station);
    engine::Node* item = engine::Node::create();
    item->setContentSize({100, 100});
    item->setPosition(300, 400);
    item->setRotation(30);
    station->addChild(item);

    UnLockSprite* badge = UnLockSprite::lockItem(item, {false, true, 150, ""}, {60, -20});
    EXPECT_EQ(badge->getParent(), item);
    EXPECT_EQ(badge->getName(), "lockSp");
    EXPECT_EQ(badge->getRotation(), -30.0f);
    const Point badgeWorld = item->convertToWorldSpace(badge->getPosition());
    // The offset (60, -20) is measured along the world's axes from the item's lower left corner,
    // so the item's turn of 30 degrees does not swing it round. The badge's own -30 cancels that
    // turn and keeps the price upright.
    const Point expected = item->convertToWorldSpace({0, 0}) + Point(60, -20);
    EXPECT_NEAR(badgeWorld.x, expected.x, 1e-3f);
    EXPECT_NEAR(badgeWorld.y, expected.y, 1e-3f);
    EXPECT_TRUE(UnLockSprite::isItemLocked(item));
}

TEST_F(UnLockSpriteTest, AnExtraOffsetIsInTheHolderAndATiltMayStay) {
    engine::Node* item = engine::Node::create();
    item->setContentSize({100, 100});
    item->setRotation(30);
    scene->addChild(item);
    // The second offset runs along the item's own axes, so it appears unchanged as the local
    // position (10, 5) although the item is turned. The final false leaves the badge's rotation at
    // 0, and it tilts with the item.
    UnLockSprite* badge = UnLockSprite::lockItem(item, {false, true, 150, ""}, {0, 0}, {10, 5}, false);
    EXPECT_NEAR(badge->getPositionX(), 10, 1e-3f);
    EXPECT_NEAR(badge->getPositionY(), 5, 1e-3f);
    EXPECT_EQ(badge->getRotation(), 0.0f);
}

TEST_F(UnLockSpriteTest, TheLockIsTheVisibleBadge) {
    engine::Node* item = engine::Node::create();
    EXPECT_FALSE(UnLockSprite::isItemLocked(item));
    // Null counts as not locked, so callers may pass the result of a failed lookup.
    EXPECT_FALSE(UnLockSprite::isItemLocked(nullptr));
    UnLockSprite::lockItem(item, {false, true, 150, ""}, {});
    EXPECT_TRUE(UnLockSprite::isItemLocked(item));
    UnLockSprite::unlockItem(item);
    EXPECT_FALSE(UnLockSprite::isItemLocked(item));
    // The badge stays attached after unlocking, so the presence of the child alone does not mean
    // that the item is locked.
    EXPECT_NE(item->getChildByName("lockSp"), nullptr) << "unlocking hides the badge";
    UnLockSprite::unlockItem(nullptr);
}

}  // namespace
}  // namespace kit_test
