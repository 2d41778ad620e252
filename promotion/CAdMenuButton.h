#pragma once

#include <string>

#include "engine/scene/Node.h"

class brxUISpriteEx;

// The node that opens the promotion pop-up: a tap button, and while the node lives also the
// receiver of the recommendation manager's download-finished callback, so the pop-up opens by
// itself once the full-screen list's icons are on disk. Every run, tap or callback, ends by
// asking the server for the list again.
class CAdMenuButton : public engine::Node {
public:
    // The node tag of the pop-ups it opens.
    static constexpr int kPopViewTag = 1000;

    // A button showing the picture `normalImage`, and `downImage` while pressed. Auto-released.
    static CAdMenuButton* create(const std::string& normalImage, const std::string& downImage);
    // Clears the manager's download-finished callback and the button's click callback.
    ~CAdMenuButton() override;

    // Shows the frame `normalImage`, and `downImage` while pressed; without a pressed picture
    // the button zooms while pressed instead. The node takes the button's size.
    void updateBtnImage(const std::string& normalImage, const std::string& downImage);
    // The tap and the callback: opens a pop-up on the running scene when the list is ready,
    // then asks for the list again.
    void _onAdDownFinished();
    // The same, opening a pop-up of this run on `parent` (the running scene for null).
    void showAd(engine::Node* parent);

    brxUISpriteEx* getButton() const { return button_; }

    std::string typeName() const override { return "CAdMenuButton"; }

protected:
    CAdMenuButton();

private:
    // Builds and shows a pop-up on `parent`; false when it could not be built.
    static bool openPopView(engine::Node* parent);

    brxUISpriteEx* button_ = nullptr;  // a child
};
