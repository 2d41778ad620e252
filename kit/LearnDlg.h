#pragma once

#include <string>

#include "foundation/BasicLayer.h"

class MySprite;

// The showcase the home screen shows right after a cake kind has been bought: a modal panel with
// the new kind's title and picture and one button, the only way out, that starts a cake of that
// kind at once, in free mode.
class LearnDlg : public BasicLayer {
public:
    // The z order at which the home screen adds the dialog.
    static constexpr int dialogZOrder = 200;
    // The panel picture, whose texture the dialog frees when it goes.
    static constexpr const char* panelPicture = "img/dlgs/buydlg/goumai_zhanshi_1.png";

    // A showcase of the cake kind (1 birthday, 2 wedding, 3 princess). Auto-released.
    static LearnDlg* create(int cakeKind);

    // Frees the panel picture's texture.
    ~LearnDlg() override;

    using BasicLayer::init;
    // A dialog with the sheet and the view. Always true; `create` does the same work itself.
    bool init() override;

    // The cake kind shown.
    virtual int getCakeKind();
    virtual void setCakeKind(int kind);

    // Loads the sheet.
    void initData();
    // Builds the panel, the title, the cake picture and the start button.
    void initView();
    // The start button: remembers the kind as the last one played, then starts its cake.
    void onStartBtn();

    // The start button.
    MySprite* getStartBtn() const { return startBtn; }

    std::string typeName() const override { return "LearnDlg"; }

protected:
    explicit LearnDlg(int kind) : cakeKind(kind) {}

private:
    int cakeKind;
    MySprite* startBtn = nullptr;  // a child
};
