#pragma once

#include <string>

#include "foundation/BasicLayer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// The modal settings dialog of the home screen: switches for the music and the sound effects,
// each stored the moment it is tapped, a feedback e-mail button and a close button.
class SettingDlg : public BasicLayer {
public:
    // The state pictures' names on the panel.
    static constexpr const char* musicStateName = "musicStateSp";
    static constexpr const char* soundStateName = "soundStateSp";

    SettingDlg() = default;
    ~SettingDlg() override;

    using BasicLayer::init;
    // A dialog (pop-in, modal background) with the sheet and the view. Always true.
    bool init() override;

    // Loads the sheet.
    void initData();
    // Builds the board, the close button, the title, the two switches and the feedback button.
    void initView();

    // Flip a switch, store it, and show the new state on its picture and its knob.
    void musicCallBack(engine::Node* knob);
    void soundCallBack(engine::Node* knob);

    // The board every control lies on.
    engine::Sprite* getPanel() const { return panel; }

    std::string typeName() const override { return "SettingDlg"; }

private:
    struct Switch;
    static const Switch musicSwitch;
    static const Switch soundSwitch;

    // Adds a switch's knob and state picture for its stored state.
    void addSwitch(const Switch& which, void (SettingDlg::*toggle)(engine::Node*));
    void toggle(const Switch& which, engine::Node* knob);

    engine::Sprite* panel = nullptr;  // a child
};
