#pragma once

#include <string>

#include "foundation/BasicLayer.h"

// A plain purchase-success dialog: a gift picture on a dimmed screen. Nothing in the game opens
// it; the showcase dialog took its place after a purchase.
class BuySucDlg : public BasicLayer {
public:
    BuySucDlg() = default;

    using BasicLayer::init;
    // A dialog (modal background and pop-in) with the sheet and the two pictures. Always true.
    bool init() override;

    // Loads the sheet.
    void initData();
    // Adds the gift picture and its frame.
    void initView();

    std::string typeName() const override { return "BuySucDlg"; }
};
