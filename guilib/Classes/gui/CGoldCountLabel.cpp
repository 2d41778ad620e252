/*
 * Shows a stored whole number on a background picture, with an optional icon beside it. One key
 * names both the setting to read and the notification to listen for, so a post under that key
 * makes the label read the store again. The number is not carried by the post, so it must be
 * stored before posting.
 */
#include "guilib/Classes/gui/CGoldCountLabel.h"

#include "engine/gfx/Sprite.h"
#include "engine/notify/NotificationCentre.h"
#include "engine/store/SettingsStore.h"
#include "engine/text/CharMapLabel.h"
#include "engine/text/TextAlignment.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

CGoldCountLabel* CGoldCountLabel::create(const std::string& icon, const std::string& background,
                                         const std::string& charMap, int itemWidth, int itemHeight, int startChar,
                                         const std::string& key) {
    auto* counter = new CGoldCountLabel(icon, background, charMap, itemWidth, itemHeight, startChar, key);
    counter->autorelease();
    return counter;
}

CGoldCountLabel::CGoldCountLabel(const std::string& icon, const std::string& background, const std::string& charMap,
                                 int itemWidth, int itemHeight, int startChar, const std::string& key) {
    if (!key.empty()) {
        // Registered with itself as the sender, so posts without an object (the game data's)
        // reach it, and posts carrying some other object do not.
        engine::NotificationCentre::getInstance().addObserver(
            this, [this](engine::RefCounted* sender) { upgold(sender); }, key, this);
    }
    // The destructor needs the key to remove the observer.
    counterKey = key;

    counterBg = brx_CreateSprite(background);
    const engine::Size backgroundSize = counterBg->getContentSize();
    setContentSize(backgroundSize);
    addChild(counterBg);

    const int iconHalfWidth = addIcon(icon);

    countLabel = engine::CharMapLabel::create("", charMap, itemWidth, itemHeight, static_cast<char32_t>(startChar));
    // The label is centred in the width left after half the icon: a background 200 wide and an
    // icon 51 wide give (200 - 25) / 2 = 87.5.
    countLabel->setPosition((backgroundSize.width - static_cast<float>(iconHalfWidth)) * 0.5f,
                            backgroundSize.height * 0.5f);
    countLabel->setHorizontalAlignment(engine::HorizontalAlignment::Centre);
    counterBg->addChild(countLabel);

    // The label starts empty, so the stored number is filled in here.
    upgold(nullptr);
}

CGoldCountLabel::~CGoldCountLabel() {
    if (!counterKey.empty()) engine::NotificationCentre::getInstance().removeObserver(this, counterKey);
}

int CGoldCountLabel::addIcon(const std::string& icon) {
    if (icon.empty()) return 0;
    counterIcon = brx_CreateSprite(icon);
    addChild(counterIcon);
    // The width is cut to a whole number before halving, so 51 gives 25.
    return static_cast<int>(counterIcon->getContentSize().width) / 2;
}

void CGoldCountLabel::upgold(engine::RefCounted*) {
    // A key with nothing stored shows 0.
    const int number = engine::SettingsStore::getInstance()->getIntegerForKey(counterKey, 0);
    countLabel->setString(std::to_string(number));
}
