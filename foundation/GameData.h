#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "foundation/unLockState.h"

// The player's progress: coins, jewels, the unlock flag and price of every item that can be
// bought, the play count and trophy level of each cake kind, and the one-time slide hints. It
// also carries the tables several stations share: the eight batter colours and the wedding-cream
// snap points.
//
// Everything persistent lives in the engine's settings store. Coins and jewels are read once,
// when the singleton is made, and kept in memory; every other query reads the store anew, and
// every change is written to the store at once. The last played kind and the home screen's
// first-showing flag live in memory only. Main thread only.
class GameData {
public:
    // The notifications posted when the coin or jewel count changes (the sender is null).
    static constexpr const char* coinNotification = "coinNumChange";
    static constexpr const char* jewelNotification = "jewelNumChange";

    // The singleton, made on first use over the process's settings store; never null.
    static GameData* getInstance();
    // Deletes the singleton, so that the next `getInstance` builds a fresh one over whatever
    // settings store is current then (for tests).
    static void destroyInstance();

    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // The cake kind last chosen on the home screen; 0 at every start.
    virtual int getLastPlayCake() const;
    virtual void setLastPlayCake(int kind);
    // True until the home screen has shown itself once in this run.
    virtual bool getIsFirstInApp() const;
    virtual void setIsFirstInApp(bool flag);
    // The coin count held in memory.
    virtual int getCoinNum() const;
    // Keeps the new coin count, writes it to the store and posts "coinNumChange".
    virtual void setCoinNum(int coins);
    // The jewel count held in memory.
    virtual int getJewelNum() const;
    // Keeps the new jewel count, writes it to the store and posts "jewelNumChange".
    virtual void setJewelNum(int jewels);
    virtual ~GameData();

    // Fills the shared tables and reads coins and jewels from the store; writes nothing.
    void initData();

    // Cake kinds: kinds 1 to 3 are bought (2500 coins, 50 jewels, 100 jewels); any other is open.
    unLockState getCakeUnLock(int kind) const;
    void setCakeUnLock(int kind, bool flag);
    // The electric whisk, bought for one jewel.
    unLockState getDianDongBang() const;
    void setDianDongBangUnLock(bool flag);
    // The big knife, bought for two jewels.
    unLockState getBigKnifeUnLock() const;
    void setBigKnifeUnLock(bool flag);

    // Item families: a query for item i (item 0 is always open), a setter for its flag, and the
    // family's active list for random orders: every open index in ascending order plus the first
    // locked one. Every price is in coins.

    // Batter colours (8).
    unLockState getColorUnLock(int index) const;
    void setColorUnLock(int index, bool flag);
    // The selectable colours themselves, in index order.
    std::vector<engine::Colour3> getActiveColors() const;
    // Paper-cup cases (22).
    unLockState getPaperCupUnLcok(int index) const;
    void setPaperCupUnLock(int index, bool flag);
    std::vector<int> getActivePaperCupVec() const;
    // Paper-cup decorations (5).
    unLockState getPaperDecorateUnLock(int index) const;
    void setPaperDecorateUnLock(int index, bool flag);
    std::vector<int> getActivePaperDecorateVec() const;
    // Paper-cup creams (5).
    unLockState getPaperCreamUnLock(int index) const;
    void setPaperCreamUnLock(int index, bool flag);
    std::vector<int> getActivePaperCreamVec() const;
    // Candies, shared by the paper-cup and birthday stations (4).
    unLockState getPaperCandyUnLock(int index) const;
    void setPaperCandyUnLock(int index, bool flag);
    std::vector<int> getActivePaperCandyVec() const;
    // Paper-cup sugar (4).
    unLockState getPaperSugarUnLock(int index) const;
    void setPaperSugarUnLock(int index, bool flag);
    std::vector<int> getActicePaperSugarVec() const;
    // Paper-cup fruit (4).
    unLockState getPaperFruitUnLock(int index) const;
    void setPaperFruitUnLock(int index, bool flag);
    std::vector<int> getActivePaperFriutVec() const;
    // Birthday fruit (4).
    unLockState getBirthFruitUnLock(int index) const;
    void setBirthFruitUnLock(int index, bool flag);
    std::vector<int> getActiveBirthFruitVec() const;
    // Birthday creams (5).
    unLockState getBirthCreamUnLock(int index) const;
    void setBirthCreamUnLock(int index, bool flag);
    std::vector<int> getActiveBirthCreamVec() const;
    // Birthday decorations (4).
    unLockState getBirthDecorateUnLock(int index) const;
    void setBirthDecorateUnLock(int index, bool flag);
    std::vector<int> getActiveBirthDecorateVec() const;
    // Birthday candles (9).
    unLockState getBirthCandleUnLock(int index) const;
    void setBirthCandleUnLock(int index, bool flag);
    std::vector<int> getActiveBirthCandleVec() const;
    // Birthday banners (4).
    unLockState getHengFuUnLock(int index) const;
    void setHengFuUnLock(int index, bool flag);
    std::vector<int> getActiveBirthHengFuVec() const;
    // Wedding creams (8).
    unLockState getMarryCreamUnLock(int index) const;
    void setMarryCreamUnLock(int index, bool flag);
    std::vector<int> getActiveMarryCreamVec() const;
    // Wedding decorations (3).
    unLockState getMarryDecorateUnLock(int index) const;
    void setMarryDecorateUnLock(int index, bool flag);
    std::vector<int> getActiveMarryDecorateVec() const;
    // Princess doll heads (5).
    unLockState getPrincessHeadUnLock(int index) const;
    void setPrincessHeadUnLock(int index, bool flag);
    std::vector<int> getActivePrincessHeadVec() const;
    // Princess creams (6).
    unLockState getPrincessCreamUnLock(int index) const;
    void setPrincessCreamUnLock(int index, bool flag);
    std::vector<int> getActivePrincessCreamVec() const;
    // Princess decorations (4).
    unLockState getPrincessDecorateUnLock(int index) const;
    void setPrincessDecorateUnLock(int index, bool flag);
    std::vector<int> getActivePrincessDecorateVec() const;

    // Counts one more finished target cake of a kind.
    void addCakePlayTimesOnce(int kind);
    // The trophy level of a kind, 0 to 5, from its play count.
    int getCupNum(int kind) const;
    // The progress in percent within the current trophy level, counting the play being finished.
    float getDisCakePercentage(int kind) const;
    // The play count times 100 divided by 50.
    float getCakePercentage(int kind) const;
    // Whether the slide hint of a kind was shown already.
    bool getHaveTip(int kind) const;
    void setHaveTip(int kind, bool flag);

    // The eight batter colours, by colour index.
    std::vector<engine::Colour3> colors;
    // Where the wedding station and its order card place the first-layer cream, by cream index.
    std::vector<engine::Point> lowerCreamPoints;
    // The same for the second-layer cream.
    std::vector<engine::Point> upperCreamPoints;

private:
    GameData();

    static GameData* gamedata;

    int lastPlayCake = 0;
    bool isFirstInApp = false;
    int coinNum = 0;
    int jewelNum = 0;
};
