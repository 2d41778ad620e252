/*
 * Builds a modal layer with two gift pictures; init loads the sheet before the view, because the
 * '#' picture is taken from it.
 */
#include "kit/BuySucDlg.h"

#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/SpriteFunctions.h"

namespace {

const char* const kSheet = "img/dlgs/buydlg/buydlg.plist";

}  // namespace

bool BuySucDlg::init() {
    BasicLayer::init(true);
    initData();
    initView();
    return true;
}

void BuySucDlg::initData() { engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(kSheet); }

// At equal z orders the later child is drawn on top, so the frame covers the gift.
void BuySucDlg::initView() {
    engine::Sprite* gift = createSp("img/dlgs/buydlg/goumai_lihe_2.png");
    gift->setPosition(vec2Creater(0, 14));
    addChild(gift);

    engine::Sprite* frame = createSp("#goumai_lihe_1.png");
    frame->setPosition(vec2Creater(0, -8));
    addChild(frame);
}
