/*
 * Shows the finished cake in a photo frame and turns that frame into a picture file. create builds
 * the view and moves the cake into the frame; the buttons then lead to saving, sharing or closing.
 * Saving and sharing follow the same path: move the frame to the drawing origin, queue the write,
 * make the renderer run, and put the frame back. isBusy keeps a second request out until the
 * completion of the first has cleared it, and closing hands the cake back through the callback.
 */
#include "kit/CameraDlg.h"

#include <utility>

#include "engine/action/CallFunction.h"
#include "engine/base/Log.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/WidgetScrollView.h"
#include "foundation/BackgroundLayer.h"
#include "foundation/CPlatformDelegate.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/MySprite.h"
#include "foundation/SpriteFunctions.h"
#include "guilib/Classes/gui/brxSaveFunctions.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"
#include "kit/CakeNodeFunctions.h"

namespace {

const char* const kSheet = "img/dlgs/cameradlg/cameradlg.plist";
const char* const kSheetTexture = "img/dlgs/cameradlg/cameradlg.png";
const char* const kFramePicture = "tankuang_paizhao_1_2.png";
const char* const kKitchenPicture = "img/cake/changjing_1.jpg";
const char* const kCornerPicture = "#tankuang_paizhao_1_1.png";
const engine::Colour4 kDimming{0, 0, 0, 170};
// The frame is made at this size first and then stretched to its own.
const engine::Size kFrameMadeSize{2, 2};
const engine::Point kFrameOffset{0, 50};
constexpr std::uint8_t kShadowOpacity = 200;
constexpr float kShadowRotation = -5;
constexpr int kCakeZOrder = 10;
// The kitchen shows through this share of the frame.
constexpr float kWindowWidthShare = 0.84f;
constexpr float kWindowHeightShare = 0.86f;
// The two corners along the frame's top edge, from its centre.
const engine::Point kCornerOffsets[] = {{-155, 425}, {155, 425}};
const engine::Point kSaveBtnOffset{-204, -508};
const engine::Point kShareBtnOffset{0, -508};
const engine::Point kCloseBtnOffset{204, -508};

// A frame-sized nine-slice of the frame picture; an empty one when the picture is missing, so
// the dialog still works.
engine::NineSliceSprite* createFramePicture() {
    engine::NineSliceSprite* picture = brx_CreateScale9Sprite(kFramePicture, kFrameMadeSize);
    if (!picture) picture = engine::NineSliceSprite::create();
    picture->setContentSize({CameraDlg::frameWidth, CameraDlg::frameHeight});
    return picture;
}

// A tap button of the Chinese or the other picture at a design offset from the window's centre.
MySprite* addButton(engine::Node* dialog, const char* chinese, const char* other, const engine::Point& offset,
                    MySprite::Callback callback) {
    MySprite* button = MySprite::create(isChinese() ? chinese : other, std::move(callback));
    button->setPosition(vec2Creater(offset.x, offset.y));
    dialog->addChild(button);
    return button;
}

}  // namespace

// The base init is named explicitly, so creation goes through this fixed order: layer, sheet,
// view. The sheet has to be loaded before the view asks for its frames.
CameraDlg* CameraDlg::create(engine::Node* cake) {
    auto* dialog = new CameraDlg();
    dialog->BasicLayer::init(false);
    dialog->initData();
    dialog->initView(cake);
    dialog->autorelease();
    return dialog;
}

CameraDlg::~CameraDlg() {
    // The frames refer to the texture, so they leave the cache before the texture is freed.
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(kSheet);
    removeTextureAndDelGLMemoryForKey(kSheetTexture);
}

bool CameraDlg::init(engine::Node* cake) {
    BasicLayer::init(false);
    initData();
    initView(cake);
    return true;
}

engine::Node* CameraDlg::getCakeNode() const { return cakeNode; }
void CameraDlg::setCakeNode(engine::Node* node) { cakeNode = node; }
void CameraDlg::setCakeCloseCallBack(CakeCloseCallBack callBack) { cakeCloseCallBack = std::move(callBack); }

void CameraDlg::initData() {
    isBusy = false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet);
}

// The frame comes first because the cake, the kitchen window and the corners are all added to it.
void CameraDlg::initView(engine::Node* cake) {
    getBackgroundLayer()->setColor4B(kDimming);
    addSwallowTouches(false, true);
    addFrame();
    takeCake(cake);
    addKitchenWindow();
    addCorners();
    addButtons();
}

void CameraDlg::addFrame() {
    engine::NineSliceSprite* picture = createFramePicture();
    picture->setName(frameName);
    picture->setPosition(vec2Creater(kFrameOffset.x, kFrameOffset.y));
    picture->setRotation(0);
    addChild(picture, 0);
    frame = picture;

    engine::NineSliceSprite* shadow = createFramePicture();
    shadow->setPosition(vec2Creater(0, 0, frame));
    shadow->setColour(engine::Colour3::grey);
    shadow->setOpacity(kShadowOpacity);
    shadow->setRotation(kShadowRotation);
    // As a child of the frame the shadow follows it, and z -1 puts it behind the frame's own
    // picture.
    frame->addChild(shadow, -1);
}

void CameraDlg::takeCake(engine::Node* cake) {
    // A cake without a parent is not taken over; cakeNode then keeps its old value, which is null
    // in a new dialog.
    if (!cake || !cake->getParent()) return;
    cakeNode = cake;
    moveNodeToParent(cake, frame, kCakeZOrder);
    cake->setName(cakeName);
    // The frame's position is given in its parent's space, so the parent converts it. Placing by
    // the marker puts the cake's middle on this point wherever the cake's own origin lies.
    const engine::Point frameCentre = frame->getParent()->convertToWorldSpace(frame->getPosition());
    placeCenterMarkerAt(cake, frameCentre);
}

void CameraDlg::addKitchenWindow() {
    engine::WidgetScrollView* window = engine::WidgetScrollView::create();
    // 0.84 of 600 and 0.86 of 850 give a window of 504 by 731. At z 0 it lies below the cake at
    // kCakeZOrder.
    window->setContentSize({kWindowWidthShare * frameWidth, kWindowHeightShare * frameHeight});
    window->setAnchorPoint({0.5f, 0.5f});
    window->setPosition(vec2Creater(0, 0, frame));
    frame->addChild(window, 0);

    engine::Sprite* kitchen = createSp(kKitchenPicture);
    kitchen->setPosition(vec2Creater(0, 0, window));
    window->addChild(kitchen);
}

void CameraDlg::addCorners() {
    for (const engine::Point& offset : kCornerOffsets) {
        engine::Sprite* corner = createSp(kCornerPicture);
        corner->setPosition(vec2Creater(offset.x, offset.y, frame));
        frame->addChild(corner, 0);
    }
}

void CameraDlg::addButtons() {
    addButton(this, "#tankuang_paizhao_2_1.png", "#tankuang_paizhao_2.png", kSaveBtnOffset,
              [this](engine::Node* button) { saveCallBack(button); });
    addButton(this, "#tankuang_paizhao_3_1.png", "#tankuang_paizhao_3.png", kShareBtnOffset,
              [this](engine::Node* button) { shareCallBack(button); });
    addButton(this, "#tankuang_paizhao_4_1.png", "#tankuang_paizhao_4.png", kCloseBtnOffset,
              [this](engine::Node* button) { closeBtnCallBack(button); });
}

// With a centred anchor, a 600 by 850 frame at (300, 425) covers the rectangle from (0, 0) to
// (600, 850), which is the area the picture is drawn from.
engine::Point CameraDlg::prepareFrame() {
    const engine::Point remembered = frame->getPosition();
    const engine::Size& size = frame->getContentSize();
    frame->setPosition(size.width / 2, size.height / 2);
    return remembered;
}

// Queued drawing would otherwise wait for the next frame, by which time the callers have already
// put the photo frame back.
void CameraDlg::runQueuedDrawing() {
    if (engine::Renderer* renderer = engine::Director::getInstance()->getRenderer()) renderer->executeQueuedCommands();
}

void CameraDlg::saveCallBack(engine::Node*) {
    if (isBusy) return;
    const engine::Point remembered = prepareFrame();
    // The completion holds a reference to the dialog, so endRequest has a live object to work on
    // even if the dialog has left the scene.
    engine::Retained<CameraDlg> self(this);
    engine::CallFunction* done = engine::CallFunction::create([self] { self->endRequest(); });
    // Set before the save starts, because the completion may run inside the calls below and would
    // otherwise be overwritten, leaving the dialog busy.
    isBusy = true;
    brx_SaveToFile(frame, done, "", true, true);
    runQueuedDrawing();
    // The frame returns to its place after the drawing has run; moving it earlier would shift the
    // picture.
    frame->setPosition(remembered);
}

// The completion given here does not clear isBusy itself. saveToFile does that on its own, whether
// the picture was written or not.
void CameraDlg::shareCallBack(engine::Node*) {
    if (isBusy) return;
    isBusy = true;
    engine::CallFunction* done = engine::CallFunction::create([] { shareLastPicture(); });
    const engine::Point remembered = prepareFrame();
    saveToFile(frame, done, "", false, false);
    runQueuedDrawing();
    frame->setPosition(remembered);
}

// Reads the path from the settings, so it must run after the new picture has been remembered;
// saveToFile keeps that order.
void CameraDlg::shareLastPicture() {
    const std::string path = engine::SettingsStore::getInstance()->getStringForKey(brx_PreSaveImageFileKey);
    CPlatformDelegate::getInstance()->doShareImage(path, "", "");
}

// There are two ways out that end the request: at once when no texture can be made, and otherwise
// from the write's completion. A new early return has to call endRequest too, or both buttons stay
// blocked.
void CameraDlg::saveToFile(engine::Node* node, engine::CallFunction* done, std::string fileName, bool, bool) {
    engine::RenderTexture* texture = brx_DrawNodeToTexture(node);
    if (!texture) {
        endRequest();
        return;
    }
    // The render texture keeps the end action alive until its completion has run.
    if (done) texture->setUserObject(done);
    if (fileName.empty()) fileName = brx_PictureFileName(brx_GetTimeInfo());
    // The old file goes before the new one is written, so a failed write leaves neither.
    brx_DeletePreviousPicture();
    engine::Retained<CameraDlg> self(this);
    // The completion receives the full path of the file, which is what gets remembered, and not
    // the bare name passed in.
    texture->saveToFile(fileName, [self](engine::RenderTexture* written, bool saved, const std::string& fullPath) {
        // A picture that was not written is neither remembered nor handed on: the previous one
        // is gone already, and the host would be given a path without a file.
        if (saved) {
            brx_RememberSavedPicture(fullPath);
            // The end action comes back from the texture's user object; when none was attached the
            // cast gives null and nothing is run.
            if (auto* end = dynamic_cast<engine::CallFunction*>(written->getUserObject())) end->execute();
        } else {
            engine::log("save image faild: %s", fullPath.c_str());
        }
        // Comes after the end action, so the dialog still counts as busy while the share is handed
        // to the host.
        self->endRequest();
    });
}

void CameraDlg::closeBtnCallBack(engine::Node*) {
    // The callback may take the cake and the removal may drop the last reference on the dialog.
    engine::KeepAlive keep(this);
    if (cakeCloseCallBack) {
        CakeCloseCallBack callBack = cakeCloseCallBack;
        // The callback may receive null when no cake was taken over, so it has to cope with that.
        // It runs before the removal, while the cake is still in the frame; a cake it does not
        // move leaves with the dialog.
        callBack(cakeNode);
        cakeNode = nullptr;
    }
    removeFromParent();
}
