#include "guilib/Classes/gui/brxUIButton.h"

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/text/Label.h"
#include "guilib/Classes/gui/brxLabelFunctions.h"
#include "guilib/Classes/gui/brxNodeFunctions.h"
#include "guilib/Classes/gui/brxSoundFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"

using engine::ControlButton;
using engine::Node;

namespace {

// The Android-log tag and source path of the library's argument checks.
constexpr const char* kAssertionTag = "brxAssert";
constexpr const char* kSourcePath = "guilib/Classes/gui/brxUIButton";
// The lines the checks report for a missing picture name and a missing node.
constexpr int kMissingPictureLine = 19;
constexpr int kMissingNodeLine = 90;

// Reports a bad argument of `function` the way the library's checks do; the caller carries on.
void reportArgumentError(const char* function, int line) {
    engine::androidLog(engine::LogPriority::Error, kAssertionTag, "%s function:%s line:%d", kSourcePath, function,
                       line);
}

std::string nameOrEmpty(const char* name) { return name ? std::string(name) : std::string(); }

// Places the node so that its box is centred in a parent of that size, whether or not the node
// places itself by its anchor.
void centreBoxIn(Node* node, const engine::Size& parentSize) {
    const engine::Size own = node->getContentSize();
    engine::Point position((parentSize.width - own.width) / 2, (parentSize.height - own.height) / 2);
    if (!node->isIgnoreAnchorPointForPosition()) position += node->getAnchorPointInPoints();
    node->setPosition(position);
}

// A new empty node of the size holding the node centred; null for no node.
Node* wrapInNode(Node* node, const engine::Size& size) {
    if (!node) return nullptr;
    Node* wrapper = Node::create();
    wrapper->setContentSize(size);
    centreBoxIn(node, size);
    wrapper->addChild(node);
    return wrapper;
}

// Centres the title on the node and adds it.
void addCentred(Node* node, Node* title) {
    brx_ToNodeCenter(title, node);
    node->addChild(title);
}

// Adds a centred library label of the text to the node and returns it; null for no node.
engine::Label* addTitleLabel(Node* node, const std::string& text) {
    if (!node) return nullptr;
    engine::Label* label = brx_CreateLabel(text);
    addCentred(node, label);
    return label;
}

// Adds a centred sprite of the title picture to the node and returns it; null for no title.
Node* addTitlePicture(Node* node, const char* picture) {
    if (!picture) return nullptr;
    Node* title = brx_CreateSprite(picture);
    addCentred(node, title);
    return title;
}

}  // namespace

std::string brxUIButton::m_touchMusic;

brxUIButton* brxUIButton::create(const char* normal, const char* down, const char* normalTitle, const char* downTitle) {
    auto* button = new brxUIButton();
    button->init(normal, down ? down : normal, normalTitle, downTitle);
    button->autorelease();
    return button;
}

brxUIButton* brxUIButton::create(Node* normalNode, Node* downNode, Node* third) {
    auto* button = new brxUIButton();
    button->init(normalNode, downNode, third);
    button->autorelease();
    return button;
}

brxUIButton* brxUIButton::create(Node* normalNode, Node* downNode, const std::string& title) {
    auto* button = new brxUIButton();
    engine::Label* normalLabel = addTitleLabel(normalNode, title);
    engine::Label* downLabel = addTitleLabel(downNode, title);
    const engine::Size size = normalNode ? normalNode->getContentSize() : engine::Size();
    button->init(wrapInNode(normalNode, size), wrapInNode(downNode, size), nullptr);
    button->normalTitle = normalLabel;
    button->downTitle = downLabel;
    return button;
}

brxUIButton* brxUIButton::create(const engine::Colour4& normalColour, const engine::Colour4& downColour,
                                 const engine::Size& size, const std::string& title) {
    // A colour layer takes the colour's alpha as its opacity.
    Node* normalLayer = engine::ColourLayer::create(normalColour, size.width, size.height);
    Node* downLayer = engine::ColourLayer::create(downColour, size.width, size.height);
    return create(normalLayer, downLayer, title);
}

brxUIButton* brxUIButton::createWithFntTitle(const char* normal, const char* down, const std::string& title,
                                             const std::string& font) {
    brxUiGlobalData* defaults = brxUiGlobalData::getInstance();
    const std::string savedFont = defaults->fontName;
    defaults->fontName = font;
    auto* button = new brxUIButton();
    Node* normalNode = brx_CreateSprite(nameOrEmpty(normal));
    Node* downNode = brx_CreateSprite(nameOrEmpty(down));
    engine::Label* normalLabel = addTitleLabel(normalNode, title);
    engine::Label* downLabel = addTitleLabel(downNode, title);
    button->init(normalNode, downNode, nullptr);
    button->normalTitle = normalLabel;
    button->downTitle = downLabel;
    defaults->fontName = savedFont;
    return button;
}

brxUIButton::~brxUIButton() { engine::assignRetained(endTouchCallback, static_cast<engine::CallFunction*>(nullptr)); }

bool brxUIButton::init(const char* normal, const char* down, const char* normalTitle, const char* downTitle) {
    if (!normal || !down) reportArgumentError("init", kMissingPictureLine);
    // A missing name stands for an empty picture, so the button exists and shows nothing.
    Node* normalSprite = brx_CreateSprite(nameOrEmpty(normal));
    Node* downSprite = brx_CreateSprite(nameOrEmpty(down));
    this->normalTitle = addTitlePicture(normalSprite, normalTitle);
    this->downTitle = addTitlePicture(downSprite, downTitle);
    return init(normalSprite, downSprite, nullptr);
}

bool brxUIButton::init(Node* normal, Node* down, Node*) {
    if (!normal || !down) reportArgumentError("init", kMissingNodeLine);
    normalNode = normal ? normal : Node::create();
    downNode = down ? down : Node::create();
    controlButton = ControlButton::create();
    controlButton->setTitleLabelForState(normalNode, ControlButton::State::Normal);
    controlButton->setTitleLabelForState(downNode, ControlButton::State::Highlighted);
    setContentSize(normalNode->getContentSize());
    brx_ToNodeCenter(controlButton, this);
    controlButton->addHandler(ControlButton::EventType::TouchUpInside,
                              [this](Node* source, ControlButton::EventType event) { eventCallback(source, event); });
    addChild(controlButton);
    return true;
}

void brxUIButton::eventCallback(Node*, ControlButton::EventType) {
    if (!isVisible()) return;
    if (playTouchMusic && !m_touchMusic.empty()) brx_PlayEffect(m_touchMusic, false, false);
    if (!endTouchCallback) return;
    endTouchCallback->setTarget(sender);
    endTouchCallback->execute();
}

void brxUIButton::setEnable(bool enable) {
    if (controlButton) controlButton->setEnabled(enable);
}

void brxUIButton::setZoomOnTouchDown(bool zoom) {
    if (controlButton) controlButton->setZoomOnTouchDown(zoom);
}

void brxUIButton::onExit() {
    Node::onExit();
    if (!controlButton) return;
    controlButton->setHighlighted(false);
    controlButton->setScale(1.0f);
}

engine::Sprite* brxUIButton::getNormalTitle() const { return dynamic_cast<engine::Sprite*>(normalTitle); }
engine::Sprite* brxUIButton::getDownTitle() const { return dynamic_cast<engine::Sprite*>(downTitle); }
engine::Label* brxUIButton::getNormalTitleLabel() const { return dynamic_cast<engine::Label*>(normalTitle); }
engine::Label* brxUIButton::getDownTitleLabel() const { return dynamic_cast<engine::Label*>(downTitle); }

engine::CallFunction* brxUIButton::getEndTouchCallback() { return endTouchCallback; }

void brxUIButton::setEndTouchCallback(engine::CallFunction* action) {
    engine::assignRetained(endTouchCallback, action);
}

void brxUIButton::setTouchEndCallback(engine::CallFunction* action) { setEndTouchCallback(action); }

void brxUIButton::setTouchMusic(const std::string& name) { m_touchMusic = name; }
