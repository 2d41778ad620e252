#pragma once

#include <string>

#include "foundation/BasicLayer.h"

namespace engine {
class CharMapLabel;
class Node;
class RefCounted;
class Sprite;
}  // namespace engine

class CoverView;
class MySprite;

// Everything the home screen shows: the coin and jewel counters, the carousel of the four cake
// kinds with the trophy cups and title of the kind in the middle, the buy button while that kind
// is locked, and the settings, mini-games and rate buttons. A tap on an unlocked card opens the
// cake-select scene of its kind.
class HomeLayer : public BasicLayer {
public:
    // The z order of the dialogs the home screen opens (settings, buy, showcase).
    static constexpr int dialogZOrder = 200;
    // The number of trophy cups a kind can earn.
    static constexpr int cupCount = 5;
    // The number of cake kinds on the carousel.
    static constexpr int cardCount = 4;
    // The carousel's name among the layer's children.
    static constexpr const char* coverViewName = "cView";

    HomeLayer() = default;
    // Stops following the coin and jewel counts.
    ~HomeLayer() override;

    using BasicLayer::init;
    // A plain layer with the sheet, the observers and the screen. Always true.
    bool init() override;

    // Loads the sheet and follows the coin and jewel counts.
    void initData();
    // Builds the screen.
    void initView();

    // Re-read the counts (the sender is ignored).
    void coinNumChange(engine::RefCounted* sender);
    void jewelNumChange(engine::RefCounted* sender);
    // The buy dialog's success: the kind it charged for is bought and shown off.
    void buyCakeCallBack(int kind);

    // The carousel's report of its middle card: buy button, cups and title follow its kind.
    void onCardSelected(engine::Node* card, int index);
    // The carousel's first drag: the buy button hides until the next report.
    void onFirstMove();
    // A card's release: opens the cake-select scene of an unlocked kind on a tap.
    void onCardTap(engine::Node* card);
    // The buy button: a buy dialog for the kind in the middle.
    void onBuyBtn();
    // The settings button: the settings dialog.
    void onSettingBtn();
    // The mini-games button: the mini-game menu, pushed over the home scene with a 1-second fade.
    void onMiniGameBtn();
    // The rate button: asks the host to open the rating page.
    void onRateBtn();

    engine::CharMapLabel* getCoinLabel() const { return coinLabel; }
    engine::CharMapLabel* getJewelLabel() const { return jewelLabel; }
    engine::Sprite* getCupPanel() const { return cupPanel; }
    engine::Sprite* getTitleSprite() const { return titleSprite; }
    MySprite* getBuyButton() const { return buyButton; }
    CoverView* getCoverView() const { return coverView; }

    std::string typeName() const override { return "HomeLayer"; }

private:
    void addBackground();
    void addCounters();
    void addBuyButton();
    void addCupPanel();
    void addCoverView();
    void addButtons();
    // Shows the cups of a kind's trophy level.
    void showCups(int kind);

    engine::CharMapLabel* jewelLabel = nullptr;  // these are all children, or children's children
    engine::CharMapLabel* coinLabel = nullptr;
    engine::Sprite* cupPanel = nullptr;
    engine::Sprite* titleSprite = nullptr;
    MySprite* buyButton = nullptr;
    CoverView* coverView = nullptr;
    // Set once a card has asked for the cake-select scene: overlapping cards that claimed the same
    // touch hear its release one after another, front-most first, and only that one may lead on.
    bool cakeSceneRequested = false;
};
