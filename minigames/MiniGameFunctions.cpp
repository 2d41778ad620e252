/*
 * Converts design positions, numbers, language choices and banner heights into what the mini-game
 * screens display. The layout factors, window size and device language are read again at each call
 * and nothing is cached here. The top bar is created and later moved through the same placement
 * formula, so both agree on where it stands.
 */
#include "minigames/MiniGameFunctions.h"

#include "engine/action/MoveTo.h"
#include "engine/base/Log.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/text/CharMapLabel.h"
#include "foundation/CPlatformDelegate.h"
#include "guilib/Classes/gui/brxSpriteFunctions.h"
#include "guilib/Classes/gui/brxSystemFunctions.h"
#include "guilib/Classes/gui/brxUiGlobalData.h"
#include "minigames/MiniGamePlayFunctions.h"

namespace {

constexpr int kDigitGlyphs = 10;
constexpr float kTopBarOverhang = 0.05f;
constexpr float kTopBarMoveSeconds = 0.3f;
const char* const kTopBarPicture = "minigame/common/x_bg_2.png";

// The top bar's place when a banner of that height (design units) covers the window's top.
engine::Point topBarPlace(float x, float barHeight, float bannerHeight) {
    // In a window 1000 high, a bar 100 high stands at y 995 without a banner (1000 - 0.05 * 100)
    // and at y 915 under a banner of 80.
    return {x, miniGameWindow().height - (bannerHeight + kTopBarOverhang * barHeight)};
}

}  // namespace

engine::Point miniGameScaled(float x, float y) {
    const brxUiGlobalData* ui = brxUiGlobalData::getInstance();
    return {x * ui->layoutScaleX, y * ui->layoutScaleY};
}

engine::CharMapLabel* createDigitLabel(const std::string& strip, int number) {
    engine::Size stripSize;
    if (engine::Texture* texture = engine::TextureCache::getInstance()->addImage(strip))
        stripSize = texture->getContentSize();
    // Integer division drops the remainder: a strip 205 wide gives glyphs 20 wide and leaves its
    // last 5 columns unused. The strip must therefore hold ten equally wide digits in order from
    // 0.
    const int glyphWidth = static_cast<int>(stripSize.width) / kDigitGlyphs;
    const int glyphHeight = static_cast<int>(stripSize.height);
    return engine::CharMapLabel::create(std::to_string(number), strip, glyphWidth, glyphHeight, U'0');
}

void showNumber(engine::CharMapLabel* label, int number) {
    if (label) label->setString(std::to_string(number));
}

std::string pictureInLanguage(const std::string& chinese, const std::string& other) {
    return isChinese() ? chinese : other;
}

std::string languageFolderPicture(const std::string& pattern) {
    std::string name = pattern;
    // Only the first "%s" is replaced, and a name without one comes back unchanged. On a device
    // not set to Chinese, "minigame/%s/x_t_12.png" becomes "minigame/english/x_t_12.png".
    const std::size_t hole = name.find("%s");
    if (hole != std::string::npos) name.replace(hole, 2, isChinese() ? "chinese" : "english");
    return name;
}

engine::Sprite* createMiniGameTopBar() {
    engine::Sprite* bar = brx_CreateSprite(kTopBarPicture);
    bar->setPosition(topBarPlace(miniGameWindow().width / 2, bar->getContentSize().height, 0));
    return bar;
}

void moveTopBarBelowBanner(engine::Node* topBar) {
    const float hostHeight = CPlatformDelegate::getInstance()->getBannerHeight();
    engine::log("bannerHeight:%f", hostHeight);
    const engine::Size frame = engine::Director::getInstance()->getView()->getFrameSize();
    const engine::Size window = miniGameWindow();
    // The host reports the banner in frame pixels, while nodes are placed in design units. A
    // banner of 100 in a frame 2000 high and a window 1000 high becomes 50. A frame without height
    // counts as no banner, which avoids dividing by zero.
    const float designHeight = frame.height > 0 ? hostHeight * window.height / frame.height : 0;
    engine::log("bannerHeightW:%f", designHeight);
    engine::log("%f %f %f %f", frame.width, frame.height, window.width, window.height);
    // Checked only after the logging, so the sizes are logged even when there is no bar to move.
    if (!topBar) return;
    // An earlier move still running would compete with the new one for the position. The target is
    // computed from the window's top and not from the bar's present y, so repeated calls do not
    // push the bar further down.
    topBar->stopAllActions();
    topBar->runAction(engine::MoveTo::create(
        kTopBarMoveSeconds, topBarPlace(topBar->getPosition().x, topBar->getContentSize().height, designHeight)));
}
