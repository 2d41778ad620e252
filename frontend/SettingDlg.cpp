/*
 * Builds the settings dialog and flips the music and sound settings. The two switches share one
 * code path: a `Switch` record names the parts, places and `Audio` accessors, `addSwitch` builds
 * the parts from it, and `toggle` updates them after a tap. `Audio` holds the on/off state itself;
 * the dialog keeps no copy, so the pictures are set from it when built and again on each toggle.
 */
#include "frontend/SettingDlg.h"

#include <string>
#include <utility>

#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "foundation/Audio.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"
#include "promotion/CAdMenuButton.h"

namespace {

const char* const kSheet = "img/dlgs/settingdlg/settingdlg.plist";
// An alpha of 170 out of 255 makes the black cover about two thirds opaque.
const engine::Colour4 kDimming{0, 0, 0, 170};
constexpr int kKnobZOrder = 1;

// The state pictures' frames, in the device's language.
std::string stateFrame(bool on) {
    if (on) return isChinese() ? "shezhi_1_5_1.png" : "shezhi_1_5.png";
    return isChinese() ? "shezhi_1_4_1.png" : "shezhi_1_4_.png";
}

// Like `addButton`, but the offset is measured on the panel, not from the window's centre.
MySprite* addOnPanel(engine::Node* panel, const std::string& picture, engine::Point offset, int z,
                     MySprite::Callback tap) {
    MySprite* button = MySprite::create(picture, std::move(tap));
    button->setPosition(vec2Creater(offset.x, offset.y, panel));
    panel->addChild(button, z);
    return button;
}

}  // namespace

// One on/off switch: where its parts lie on the panel and which `Audio` setting it flips.
struct SettingDlg::Switch {
    const char* stateName;
    engine::Point statePosition;
    engine::Point knobOn;
    engine::Point knobOff;
    // Pointers to the getter and setter of one setting, called on the shared `Audio` instance.
    // They must belong to the same setting, since `toggle` reads through one and writes through
    // the other.
    bool (Audio::*isOn)() const;
    void (Audio::*setOn)(bool);
};

// Both knobs lie on the left when on and move 123 to the right when off: -170 + 123 = -47 here,
// and 47 + 123 = 170 for the sound.
const SettingDlg::Switch SettingDlg::musicSwitch{
    musicStateName, {-123, 68}, {-170, 68}, {-47, 68}, &Audio::getMusicCanPlay, &Audio::setMusicCanPlay};
const SettingDlg::Switch SettingDlg::soundSwitch{
    soundStateName, {123, 68}, {47, 68}, {170, 68}, &Audio::getSoundCanPlay, &Audio::setSoundCanPlay};

SettingDlg::~SettingDlg() = default;

bool SettingDlg::init() {
    BasicLayer::init(true);
    initData();
    initView();
    return true;
}

void SettingDlg::initData() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet); }

void SettingDlg::initView() {
    getBackgroundLayer()->setColor4B(kDimming);

    engine::Sprite* board = createSp("img/dlgs/settingdlg/shezhi_1.jpg");
    board->setPosition(vec2Creater(0, 0));
    addChild(board);

    panel = createSp("#shezhi_1_1.png");
    panel->setPosition(vec2Creater(0, -10));
    addChild(panel);

    addOnPanel(panel, "#shezhi_1_2.png", {260, 366}, 0, [this](engine::Node*) {
        // Removing the dialog may drop the last reference to it while its own button's handler is
        // still running; `keep` holds it until the handler returns.
        engine::KeepAlive keep(this);
        removeFromParent();
    });

    engine::Sprite* title = createSp(isChinese() ? "#shezhi_1_8_2.png" : "#shezhi_1_8_1.png");
    title->setPosition(vec2Creater(0, 139, panel));
    panel->addChild(title);

    addSwitch(musicSwitch, &SettingDlg::musicCallBack);
    addSwitch(soundSwitch, &SettingDlg::soundCallBack);

    addOnPanel(panel, isChinese() ? "#shezhi_1_6_1.png" : "#shezhi_1_6.png", {0, -93}, 0,
               [](engine::Node*) { CPlatformDelegate::getInstance()->doSendEmail(); });

    CAdMenuButton* promotion = CAdMenuButton::create(isChinese() ? "shezhi_1_7_1.png" : "shezhi_1_7.png", "");
    promotion->setPosition(vec2Creater(0, -246, panel));
    panel->addChild(promotion);
}

void SettingDlg::addSwitch(const Switch& which, void (SettingDlg::*toggleIt)(engine::Node*)) {
    const bool on = (Audio::getInstance()->*which.isOn)();
    // The knob is made first because the state picture's handler captures it: a tap on either part
    // must move the knob. Its higher z order draws it over the state picture.
    MySprite* knob = addOnPanel(panel, "#shezhi_1_9.png", on ? which.knobOn : which.knobOff, kKnobZOrder,
                                [this, toggleIt](engine::Node* tapped) { (this->*toggleIt)(tapped); });
    MySprite* state = addOnPanel(panel, "#" + stateFrame(on), which.statePosition, 0,
                                 [this, toggleIt, knob](engine::Node*) { (this->*toggleIt)(knob); });
    // The name is how `toggle` finds this picture again.
    state->setName(which.stateName);
}

void SettingDlg::musicCallBack(engine::Node* knob) { toggle(musicSwitch, knob); }

void SettingDlg::soundCallBack(engine::Node* knob) { toggle(soundSwitch, knob); }

void SettingDlg::toggle(const Switch& which, engine::Node* knob) {
    Audio* audio = Audio::getInstance();
    // The new state is the opposite of what `Audio` reports now: with music on, a tap stores
    // false, shows the off frame and moves the knob to `knobOff`.
    const bool on = !(audio->*which.isOn)();
    (audio->*which.setOn)(on);
    if (auto* state = panel->getChildByName<engine::Sprite>(which.stateName)) state->setSpriteFrame(stateFrame(on));
    const engine::Point place = on ? which.knobOn : which.knobOff;
    if (knob) knob->setPosition(vec2Creater(place.x, place.y, panel));
}
