/*
 * Runs the intro and hands over to the home screen exactly once. `init` queues the picture loads,
 * adds the white layer and schedules `addVideo`, which starts the player and a watchdog timer. The
 * player's completion event and the watchdog both end in `videoPlayOverCallback`, where
 * `introOver` lets only the first through.
 */
#include "frontend/LoadingScene.h"

#include "engine/base/Log.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "foundation/Audio.h"
#include "foundation/CPlatformDelegate.h"
#include "frontend/HomeScene.h"
#include "promotion/CMyGamesManager.h"

namespace {

const char* const kAddVideoKey = "LoadingScene::addVideo";
const char* const kWatchdogKey = "LoadingScene::watchdog";
const char* const kMusic = "audio/game.mp3";
// The video band keeps the intro's 1280 × 720 shape across the window's width.
constexpr float kVideoWidth = 1280;
constexpr float kVideoHeight = 720;

}  // namespace

const char* const LoadingScene::backgroundPictures[5] = {
    "img/welcomlayer/shouyedi.png", "img/welcomlayer/welcomlayer.png", "img/homelayer/homelayer.png",
    "img/homelayer/homelayer2.png", "img/homelayer/homelayer3.png"};

bool LoadingScene::init() {
    engine::log("LoadingScene::init()");
    BasicScene::init();
    // Later screens find these in the texture cache; nothing waits for them.
    for (const char* picture : backgroundPictures)
        engine::TextureCache::getInstance()->addImageAsync(picture, [](engine::Texture*) {});

    engine::ColourLayer* white = engine::ColourLayer::create({255, 255, 255, 255});
    white->setName(containLayerName);
    addChild(white);

    scheduleOnce([this](float dt) { addVideo(dt); }, 0, kAddVideoKey);
    return true;
}

void LoadingScene::onkeyBack() { end(); }

void LoadingScene::addVideo(float) {
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    engine::VideoPlayer* player = engine::VideoPlayer::create();
    player->setPosition(window.width / 2, window.height / 2);
    player->setAnchorPoint({0.5f, 0.5f});
    // Full window width, with the height scaled to match: a window 720 wide gives 720 / 1280 * 720
    // = 405.
    player->setContentSize({window.width, window.width / kVideoWidth * kVideoHeight});
    player->setTouchEnabled(false);
    player->setFileName(videoFile);
    player->play();
    player->setEventListener([this](engine::VideoPlayer* sender, engine::VideoPlayer::EventType event) {
        videoEventCallback(sender, event);
    });

    engine::Node* container = getChildByName(containLayerName);
    // With no white layer to hold the player, the intro counts as over at once, and no watchdog is
    // set.
    if (!container) {
        videoPlayOverCallback();
        return;
    }
    container->addChild(player);
    // A completion lost on the way (the video stalled, or its end never came back from the
    // background) must not hold the player on the intro.
    scheduleOnce([this](float) { videoPlayOverCallback(); }, player->getDuration() + videoGraceSeconds, kWatchdogKey);
}

void LoadingScene::videoEventCallback(engine::VideoPlayer*, engine::VideoPlayer::EventType event) {
    if (event == engine::VideoPlayer::EventType::Completed) videoPlayOverCallback();
}

void LoadingScene::videoPlayOverCallback() {
    if (introOver) return;
    // Set before the work below, so that a second report arriving meanwhile returns at the check
    // above.
    introOver = true;
    // The timer's lambda holds a bare pointer to this scene and has no more to do once the video
    // has ended.
    unschedule(kWatchdogKey);
    engine::log("videoPlayOverCallback");
    CPlatformDelegate::getInstance()->setBannerVisible(true);
    ensureSingleton<CMyGamesManager>()->doReauestRecommendGames();
    Audio::getInstance()->playMusic(kMusic, true);
    // Comes last because it replaces this very scene.
    HomeScene::show();
}
