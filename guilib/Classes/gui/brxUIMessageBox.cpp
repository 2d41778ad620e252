/*
 * Builds message boxes on top of the dialog's panel. A factory makes the box, then its buttons
 * from the class-wide picture tables, and hands them to `initWithNode`, which places them. A click
 * goes from the button to the left or right handler and on to `closeWith`, which hides the box
 * before it runs the caller's callback. Places are worked out from the panel's size at the moment
 * a title or button is set, so the size and the offsets have to be set first.
 */
#include "guilib/Classes/gui/brxUIMessageBox.h"

#include "engine/action/CallFunction.h"
#include "engine/text/Label.h"
#include "engine/text/TextAlignment.h"
#include "engine/ui/NineSliceSprite.h"
#include "guilib/Classes/gui/brxLabelFunctions.h"
#include "guilib/Classes/gui/brxUIButton.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"

using engine::Node;

namespace {

const engine::Colour4 kMaskColour{0, 0, 0, 170};
// One -1 is enough to keep the panel's own size: a width of 400 with a height of -1 changes
// neither.
constexpr int kNoSize = -1;
constexpr float kTwoButtonScale = 1.3f;
// Where the buttons and the title sit, in fractions of the panel's size.
constexpr float kButtonHeightShare = 0.25f;
// On a 400 × 420 panel the title sits at a height of 0.67 × 420 = 281.4 and a label gets a width
// of 0.9 × 400 = 360; the buttons sit at 0.25 × 420 = 105.
constexpr float kTitleHeightShare = 0.67f;
constexpr float kTitleWidthShare = 0.9f;
// The label defaults every message box sets, for its own labels and every later one.
const engine::Colour3 kTextColour = engine::Colour3::white;
constexpr float kFontSize = 25;

const char* const kShowBoxBackground = "lb_piece05.png";
constexpr int kShowBoxWidth = 400;
constexpr int kShowBoxHeight = 420;

// The stored name as the button factory takes it: null for an unset name.
const char* nameOrNull(const std::string& name) { return name.empty() ? nullptr : name.c_str(); }

// A null pointer must not reach the `std::string` constructor; it becomes an empty name, which
// `nameOrNull` turns back into null for the button factory.
std::string copyOf(const char* name) { return name ? std::string(name) : std::string(); }

}  // namespace

std::string brxUIMessageBox::m_dialogBackgroundImage;
brxUIMessageBox::ButtonImages brxUIMessageBox::m_leftBtnImages;
brxUIMessageBox::ButtonImages brxUIMessageBox::m_rightBtnImages;

brxUIMessageBox::brxUIMessageBox(const char* background, int width, int height) {
    // The panel has to exist before `setBackgroundSize`, which does nothing without one. Only a
    // null name falls back to the class default; an empty one gives the empty nine-slice.
    initWithBackground(background ? std::string(background) : m_dialogBackgroundImage, kMaskColour);
    if (width != kNoSize && height != kNoSize) setBackgroundSize(static_cast<float>(width), static_cast<float>(height));
    brxUiGlobalData* defaults = brxUiGlobalData::getInstance();
    defaults->textColor = kTextColour;
    defaults->fontSize = kFontSize;
}

brxUIMessageBox::~brxUIMessageBox() {
    engine::assignRetained(leftBtnTouchCallback, static_cast<engine::CallFunction*>(nullptr));
    engine::assignRetained(rightBtnTouchCallback, static_cast<engine::CallFunction*>(nullptr));
}

brxUIMessageBox* brxUIMessageBox::createWithOneButton(const char* background, int width, int height) {
    auto* box = new brxUIMessageBox(background, width, height);
    box->leftButton = box->makeButton(m_leftBtnImages, 0, &brxUIMessageBox::onLeftBtnClicked);
    box->initWithNode({box->leftButton});
    return box;
}

brxUIMessageBox* brxUIMessageBox::createWithTwoButtons(const char* background, int width, int height) {
    auto* box = new brxUIMessageBox(background, width, height);
    box->leftButton = box->makeButton(m_leftBtnImages, 0, &brxUIMessageBox::onLeftBtnClicked);
    box->rightButton = box->makeButton(m_rightBtnImages, 1, &brxUIMessageBox::onRightBtnClicked);
    box->leftButton->setScale(kTwoButtonScale);
    box->rightButton->setScale(kTwoButtonScale);
    box->initWithNode({box->leftButton, box->rightButton});
    return box;
}

brxUIMessageBox* brxUIMessageBox::createWithInputBox(const std::string&, int) { return nullptr; }

brxUIButton* brxUIMessageBox::makeButton(const ButtonImages& images, int tag, void (brxUIMessageBox::*onClick)(Node*)) {
    brxUIButton* button = brxUIButton::create(nameOrNull(images[kNormal]), nameOrNull(images[kPressed]),
                                              nameOrNull(images[kNormalTitle]), nameOrNull(images[kPressedTitle]));
    // The button lives on this box's panel, so it never calls back a box that is gone.
    button->setEndTouchCallback(
        engine::CallFunctionN::create([this, onClick](Node* sender) { (this->*onClick)(sender); }));
    button->setTag(tag);
    return button;
}

// Places and tags go by the index in the list, nulls included: for a null followed by a button the
// count is still 2, so the button lands at three quarters of the width with tag 1. The `buttons`
// list holds its own references to the nodes.
bool brxUIMessageBox::initWithNode(const std::vector<Node*>& nodes) {
    buttons.clear();
    const engine::Size panel = background->getContentSize();
    const std::size_t count = nodes.size();
    for (std::size_t i = 0; i < count; ++i) {
        Node* node = nodes[i];
        if (!node) continue;
        const float y = panel.height * kButtonHeightShare;
        if (count == 1) node->setPosition(panel.width * 0.5f, y);
        // For a width of 400, index 0 gives 100 and index 1 gives 100 + 200 = 300.
        if (count == 2) node->setPosition(panel.width * 0.25f + panel.width * 0.5f * static_cast<float>(i), y);
        // The offset is added to the node's present y, so it also raises the nodes of a longer
        // list, which were given no place above.
        node->setPositionY(node->getPositionY() + static_cast<float>(btnSpaceY));
        node->setTag(static_cast<int>(i));
        buttons.emplace_back(node);
        background->addChild(node);
    }
    return true;
}

void brxUIMessageBox::setTitle(const std::string& text) { setTitle(brx_CreateLabel(text)); }

void brxUIMessageBox::setTitle(Node* node) {
    // The new title may be the old one, which the panel alone might hold.
    engine::KeepAlive keep(node);
    if (title) background->removeChild(title);
    title = node;
    if (!title) return;
    const engine::Size panel = background->getContentSize();
    title->setAnchorPoint({0.5f, 0.5f});
    if (auto* label = dynamic_cast<engine::Label*>(title)) {
        label->setDimensions({panel.width * kTitleWidthShare, 0});
        label->setAlignment(engine::HorizontalAlignment::Centre, engine::VerticalAlignment::Centre);
    }
    title->setScale(1.0f);
    // Worked out once, here: a later change of the panel's size or of `titelSpaceY` does not move
    // a title already set.
    title->setPosition(panel.width * 0.5f, panel.height * kTitleHeightShare + static_cast<float>(titelSpaceY));
    background->addChild(title);
}

void brxUIMessageBox::onLeftBtnClicked(Node*) { closeWith(leftBtnTouchCallback); }

void brxUIMessageBox::onRightBtnClicked(Node*) { closeWith(rightBtnTouchCallback); }

void brxUIMessageBox::closeWith(engine::CallFunction* callback) {
    // Hiding may let go of the box's last owner before the callback has run.
    engine::KeepAlive keep(this);
    // With the default animation this only starts the shrink, so the callback runs while the box
    // is still on its parent; without animation the box has already left it.
    hide();
    if (!callback) return;
    callback->setTarget(this);
    callback->execute();
}

brxUIButton* brxUIMessageBox::getBtn(bool left) const { return left ? leftButton : rightButton; }

void brxUIMessageBox::setLeftBtnScale(float scale) {
    if (leftButton) leftButton->setScale(scale);
}

void brxUIMessageBox::setRightBtnScale(float scale) {
    if (rightButton) rightButton->setScale(scale);
}

void brxUIMessageBox::initColor(const engine::Colour4& colour) {
    // `show` lays the stored colour over the layer again, so it must hold this one too.
    setBgColor(colour);
    initWithColour(colour);
}

void brxUIMessageBox::setMessageBoxBackground(const char* name) { m_dialogBackgroundImage = copyOf(name); }

void brxUIMessageBox::storeImage(ButtonImages& images, int index, const char* name) {
    // The check comes before the cast, since -1 as a `size_t` would be a huge index. A stored name
    // reaches the buttons made afterwards, not those already made.
    if (index < 0 || index >= kStateImageCount) return;
    images[static_cast<std::size_t>(index)] = copyOf(name);
}

void brxUIMessageBox::setLeftButtonStateImageWithEvent(int index, const char* name) {
    storeImage(m_leftBtnImages, index, name);
}

void brxUIMessageBox::setRightButtonStateImageWithEvent(int index, const char* name) {
    storeImage(m_rightBtnImages, index, name);
}

engine::CallFunction* brxUIMessageBox::getLeftBtnTouchCallback() { return leftBtnTouchCallback; }

// Null is allowed: `closeWith` then just hides the box.
void brxUIMessageBox::setLeftBtnTouchCallback(engine::CallFunction* action) {
    engine::assignRetained(leftBtnTouchCallback, action);
}

engine::CallFunction* brxUIMessageBox::getRightBtnTouchCallback() { return rightBtnTouchCallback; }

void brxUIMessageBox::setRightBtnTouchCallback(engine::CallFunction* action) {
    engine::assignRetained(rightBtnTouchCallback, action);
}

void brxShowMessageBox(const std::string& text) {
    // The panel picture is fixed here whatever the class default is, while the button still takes
    // the left-button pictures. No callback is set, so a click just hides the box.
    brxUIMessageBox* box = brxUIMessageBox::createWithOneButton(kShowBoxBackground, kShowBoxWidth, kShowBoxHeight);
    box->setTitle(text);
    box->show(nullptr);
    // The running scene holds the box now; without a scene there is nothing to show it on.
    box->release();
}
