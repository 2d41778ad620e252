/*
 * Builds a touch-down icon and adds its finished mark on request. create picks the picture source,
 * attaches the callback and listener, then applies the tray settings through initData.
 * showFinishSp later hangs the mark on the icon and starts a short sparkle beneath it, with
 * finishSp serving as both the pointer to the mark and the guard against a second one.
 */
#include "kit/SelSprite.h"

#include "engine/action/Delay.h"
#include "engine/action/FadeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/RotateBy.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/gfx/Sprite.h"
#include "foundation/Audio.h"
#include "foundation/SpriteFunctions.h"

namespace {

const char* const kFinishMarkFrame = "#mf_pic_7.png";
const char* const kSparkleFrame = "#mf3_14_5.png";
const char* const kFinishSound = "audio/process_ok.wav";
// The mark stands this far right of the icon's right half and at this world height.
constexpr float kMarkOffsetX = 55.0f;
constexpr float kMarkWorldY = 85.0f;
constexpr int kMarkZOrder = 2;
constexpr int kSparkleZOrder = 1;

}  // namespace

SelSprite* SelSprite::create(const std::string& image, const Callback& onTouch) {
    // One character cannot name a picture: "#" alone would leave an empty frame name once the mark
    // is cut off. The check also makes reading image[0] valid.
    if (image.size() < 2) return nullptr;
    auto* sprite = new SelSprite();
    // A picture that cannot be found leaves an empty icon that still listens.
    if (image[0] == '#')
        sprite->initFrameName(image.substr(1));
    else
        sprite->init(image);
    sprite->autorelease();
    sprite->initWithCallback(onTouch);
    sprite->initListener();
    // Runs last so that its settings stand over whatever the set-up calls before it left.
    sprite->initData();
    return sprite;
}

SelSprite::~SelSprite() = default;

void SelSprite::initData() {
    finishSp = nullptr;
    setEndableChangeColor(false);
    setCalledBegin();
    setSwallTouchs(false);
}

void SelSprite::showFinishSp() {
    if (finishSp) return;
    finishSp = createSp(kFinishMarkFrame);
    finishSp->setPosition(getContentSize().width / 2 + kMarkOffsetX, 0);
    addChild(finishSp, kMarkZOrder);
    // Raised to a fixed height on screen, whatever height the icon stands at.
    const float worldY = convertToWorldSpace(finishSp->getPosition()).y;
    // Adds the missing world height to the local y: if local y 0 lies at world 300, the mark moves
    // by 85 - 300 = -215. World and local units agree only while the icon is neither scaled nor
    // turned.
    finishSp->setPositionY(finishSp->getPositionY() + (kMarkWorldY - worldY));

    // Must follow the height correction, or the sparkle would stay at the uncorrected spot.
    playSparkle(finishSp->getPosition());

    finishSp->setScale(0);
    finishSp->runAction(engine::Sequence::create(engine::ScaleTo::create(0.2f, 1.2f),
                                                 engine::ScaleTo::create(0.5f, 1.5f), engine::Delay::create(0.7f)));
    Audio::getInstance()->playEffect(kFinishSound, false);
}

void SelSprite::playSparkle(const engine::Point& at) {
    engine::Sprite* sparkle = createSp(kSparkleFrame);
    sparkle->setPosition(at);
    addChild(sparkle, kSparkleZOrder);
    sparkle->setScale(1.8f);
    // Three sequences run side by side. The turn ends at 1.0 s, when the shrink and the fade
    // begin; the shrink is done at 1.1 s, and the fade ends at 1.2 s, just as this sequence
    // removes the sparkle.
    sparkle->runAction(engine::Sequence::create(engine::RotateBy::create(1.0f, 360), engine::Delay::create(0.2f),
                                                engine::RemoveSelf::create()));
    sparkle->runAction(engine::Sequence::create(engine::Delay::create(1.0f), engine::ScaleTo::create(0.1f, 0)));
    sparkle->runAction(engine::Sequence::create(engine::Delay::create(1.0f), engine::FadeOut::create(0.2f)));
}
