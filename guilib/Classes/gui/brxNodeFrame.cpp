/*
 * Assembles a fixed-size panel from up to two stretched pictures, whose z-orders leave room for
 * content between them.
 */
#include "guilib/Classes/gui/brxNodeFrame.h"

#include "engine/ui/NineSliceSprite.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"

brxNodeFrame* brxNodeFrame::create(const engine::Size& size, const std::string& background,
                                   const std::string& foreground) {
    auto* frame = new brxNodeFrame(size, background, foreground);
    frame->autorelease();
    return frame;
}

brxNodeFrame::brxNodeFrame(const engine::Size& size, const std::string& background, const std::string& foreground) {
    // The size must be set before any panel is added, since addPanel stretches the picture to the
    // node's current content size.
    setContentSize(size);
    frameBackground = addPanel(background, backgroundZOrder);
    if (!foreground.empty()) frameForeground = addPanel(foreground, foregroundZOrder);
}

engine::NineSliceSprite* brxNodeFrame::addPanel(const std::string& picture, int zOrder) {
    engine::NineSliceSprite* panel = brx_CreateScale9Sprite(picture, getContentSize());
    // A missing picture is skipped, and the null result ends up in the caller's field.
    if (panel) addChild(panel, zOrder);
    return panel;
}
