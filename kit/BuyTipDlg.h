#pragma once

#include <functional>
#include <string>

#include "foundation/BasicLayer.h"
#include "foundation/unLockState.h"

namespace engine {
class Sprite;
}  // namespace engine

class GameData;

// The buy dialog: what is offered and its price, a close button and a buy button. Buying pays
// from the coins or the jewels of the game data and calls the opener back with the value it was
// given; with too few coins or jewels a message box says so. The dialog closes in every case.
class BuyTipDlg : public BasicLayer {
public:
    // Called after a purchase with the value given to `create` (the item's index at the stations).
    using BuySuccessCallBack = std::function<void(int value)>;

    // The z-order at which the stations and the home screen show the dialog.
    static constexpr int dialogZOrder = 200;

    // A new, auto-released dialog for the state, handing back value after a purchase.
    static BuyTipDlg* create(const unLockState& state, int value);
    // The same, with its buy-success callback, added to the running scene at z 200 as the
    // stations and the home screen open it; null when no scene runs.
    static BuyTipDlg* showInRunningScene(const unLockState& state, int value, BuySuccessCallBack callBack);

    // Frees the panel picture's texture.
    ~BuyTipDlg() override;

    using BasicLayer::init;
    // A dialog (modal background and pop-in) with the sheet loaded and the layout built. Always true.
    bool init() override;

    // What a purchase calls with the value; empty until set.
    virtual BuySuccessCallBack getBuySuccessCallBack();
    virtual void setBuySuccessCallBack(BuySuccessCallBack callBack);

    // Loads the dialog's sprite sheet.
    void initData();
    // Builds the panel, the picture, the price row and the two buttons.
    void initView();

    // The buy rule: pays when the balance covers the price, else says that it does not; then
    // the dialog removes itself.
    void buy();
    // Removes the dialog; nothing is paid.
    void close();

    std::string typeName() const override { return "BuyTipDlg"; }

protected:
    BuyTipDlg(const unLockState& offered, int valueToHandBack) : state(offered), value(valueToHandBack) {}

private:
    // Adds the currency icon and the price at a height of the panel.
    void addPriceRow(engine::Sprite* panel, float rowY);
    // Takes the price from one balance through its setter, or shows the shortage message.
    void pay(int balance, void (GameData::*setBalance)(int), const char* shortLog, const char* shortKey);

    unLockState state;
    int value;
    BuySuccessCallBack buySuccessCallBack;
};
