#pragma once

#include <string>

#include "foundation/BasicLayer.h"

namespace engine {
class CharMapLabel;
class Node;
}  // namespace engine

class brxUIProgressBar;

// The result dialog that ends a cake made against an order: the made cake beside the ordered
// one, the score counting up, the kind's trophy bar with its five stars, and the reward of coins
// and one jewel. The reward is paid and the play counted while the dialog is built, before
// anything is drawn. Two buttons lead on, home and next order; there is no close button.
class FinishDlg : public BasicLayer {
public:
    // The z order at which the stations add the dialog to the running scene.
    static constexpr int dialogZOrder = 200;
    // Frames each counter takes to count up (it stops on the first frame past its total).
    static constexpr float countUpFrames = 180;
    // Seconds the trophy bar takes to fill.
    static constexpr float barSeconds = 3.0f;
    // The bar's names: a level is gained with this play, or not.
    static constexpr const char* addStarName = "addStar";
    static constexpr const char* normalStarName = "normalStar";
    // The names of the five stars are this followed by their index.
    static constexpr const char* starNamePrefix = "starSp_";
    // The sound of the coin counter's end.
    static constexpr const char* countEndSound = "audio/similty.wav";

    // A dialog for the made cake and the ordered one (each taken from its parent), a similarity
    // from 0 to 1 and the cake kind; it pays at once. Auto-released.
    static FinishDlg* create(engine::Node* madeCake, engine::Node* targetCake, float similarity, int cakeKind);

    // The coins a cake kind pays at a similarity from 0 to 1: the kind's base (100, 150, 200,
    // 350 for kinds 0 to 3; 100 for any other) times the displayed score.
    static int rewardFor(int cakeKind, float similarity);
    // The displayed score from 0.5 to 1 for a similarity from 0 to 1.
    static float displayedSimility(float similarity);
    // Where the trophy bar ends, in percent: the bar position of the level plus the reached part
    // of the way to the next one.
    static float barTargetFor(int level, float percentOfLevel);

    using BasicLayer::init;
    // The plain layer, the sheet, the view. Always true; `create` does not use it.
    virtual bool init(engine::Node* madeCake, engine::Node* targetCake);

    // Loads the sheet and clears the counters.
    void initData();
    // Builds the dialog, pays the reward, counts the play and starts the animations.
    void initView(engine::Node* madeCake, engine::Node* targetCake);
    // The coin counter's step, every frame until it reaches the reward.
    void changeCoinNum(float dt);
    // The score counter's step, every frame until it reaches the displayed score.
    void changeSimility(float dt);

    // The home button: asks for a full-screen advert.
    void onHomeBtn();
    // The next-order button: closes the dialog and asks for a full-screen advert.
    void onNextBtn();

    // The made cake and the ordered one, children of the dialog; none when left out.
    engine::Node* getCakeNode() const { return cakeNode; }
    engine::Node* getTargetNode() const { return targetNode; }
    // The coins paid.
    int getRewardCoins() const { return rewardCoins; }
    // The displayed score, 0.5 to 1.
    float getSimility() const { return simility; }
    // The score and coin counters' labels.
    engine::CharMapLabel* getSimilityLabel() const { return similityLabel; }
    engine::CharMapLabel* getCoinLabel() const { return coinLabel; }

    std::string typeName() const override { return "FinishDlg"; }

protected:
    FinishDlg() = default;

private:
    // A picture of the dialog's layout.
    struct Picture;
    // Adds the pictures of one table, in order.
    void addPictures(const Picture* pictures, int count);
    // The five stars, those below the level shown.
    void addStars(int level);
    // The trophy bar: it fills to the target and then lights the next star on a level-up.
    void addTrophyBar(int levelBefore, int levelAfter, float target);
    // Lights the star the bar stands for, when the bar marks a level-up.
    void lightEarnedStar(brxUIProgressBar* bar);
    // Takes a cake over from its parent and places its centre on the design offset; none, or
    // one without a parent, is left out.
    engine::Node* takeCake(engine::Node* cake, const std::string& newName, float x, float y);
    // Pays the coins and the jewel into the game data.
    void payReward();
    // The score, coin and jewel labels.
    void addLabels();
    // The home and next-order buttons.
    void addButtons();
    // Starts both counters.
    void startCounters();

    engine::Node* cakeNode = nullptr;    // a child
    engine::Node* targetNode = nullptr;  // a child
    engine::CharMapLabel* similityLabel = nullptr;
    engine::CharMapLabel* coinLabel = nullptr;
    float simility = 0.5f;
    int cakeKind = 0;
    int rewardCoins = 0;
    float coinStep = 0;
    float similityStep = 0;
    float shownSimility = 0;
    float shownCoins = 0;
};
