/*
 * Plays a video file as a scene node by tying a decoder to the node's update, draw and touch
 * handling. Each update while playing adds its dt to the play time, asks the decoder for the
 * picture due and checks for the end. State changes only queue events, which the same update hands
 * to the listener last. Drawing is separate: it compares two serial numbers and uploads the
 * current picture only when the texture is behind. The picture and its texture outlive the open
 * file, so the last one stays on display after playback ends.
 */
#include "engine/media/VideoPlayer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Image.h"
#include "engine/gfx/Texture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListener.h"
#include "engine/input/Touch.h"
#include "engine/media/VideoDecoder.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderQuad.h"
#include "engine/scene/Renderer.h"
#include "engine/sched/Scheduler.h"

namespace engine {
namespace {

// The smallest rectangle of node space that holds the window.
Rect windowInNodeSpace(const Node& node) {
    Size win = Director::getInstance()->getWinSize();
    const Point corners[] = {{0, 0}, {win.width, 0}, {0, win.height}, {win.width, win.height}};
    // Both extremes start from a real corner, because starting from zero would stretch the result
    // to the node's origin. All four corners are needed since a rotated node can have its extremes
    // at any of them.
    Point low = node.convertToNodeSpace(corners[0]), high = low;
    for (const Point& corner : corners) {
        Point p = node.convertToNodeSpace(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The largest rectangle of the picture's shape centred in `area`.
Rect fitKeepingShape(const Rect& area, const Size& picture) {
    // Without a usable size there is no shape to keep and the division below could be by zero, so
    // the area is returned as it is. This happens before a file has been opened.
    if (picture.width <= 0 || picture.height <= 0 || area.size.width <= 0 || area.size.height <= 0) return area;
    // The smaller ratio makes both sides fit. A 1920x1080 picture in an 800x600 area gives about
    // 0.417 and 0.556; the first yields 800x450, placed 75 above the area's bottom edge.
    float scale = std::min(area.size.width / picture.width, area.size.height / picture.height);
    Size fitted{picture.width * scale, picture.height * scale};
    return {area.origin.x + (area.size.width - fitted.width) / 2,
            area.origin.y + (area.size.height - fitted.height) / 2, fitted.width, fitted.height};
}

}  // namespace

VideoPlayer* VideoPlayer::create() {
    auto* player = new VideoPlayer();
    player->init();
    player->autorelease();
    return player;
}

VideoPlayer::VideoPlayer() : decoder_(std::make_unique<VideoDecoder>()) {}

VideoPlayer::~VideoPlayer() = default;

bool VideoPlayer::init() {
    if (!Node::init()) return false;
    touchListener_ = TouchOneByOneListener::create();
    touchListener_->setSwallowTouches(true);
    // Only the began callback is set: claiming with swallowing on is enough to keep the touch from
    // later listeners. The plain `this` adds no reference, so the listener does not keep the
    // player alive.
    touchListener_->onTouchBegan = [this](Touch* touch, Event*) { return claimsTouch(touch); };
    return true;
}

void VideoPlayer::onEnter() {
    Node::onEnter();
    // Clean-up removes the update and the listener for good; a player added again gets both back.
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    if (!scheduler->hasUpdate(this)) scheduleUpdate();
    if (!touchListener_->isRegistered())
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener_.get(),
                                                                                              this);
}

void VideoPlayer::cleanup() {
    Node::cleanup();
    closeFile();
    // The state is set directly because `stop` would queue a Stopped event.
    state_ = State::Stopped;
    pendingEvents_.clear();
}

// --- Playing -----------------------------------------------------------------------------

void VideoPlayer::play() {
    if (state_ == State::Playing) return;
    if (state_ == State::Paused) {
        resume();
        return;
    }
    // On failure the state stays Stopped, so a later `play` tries the file again.
    if (!openFile()) {
        report(EventType::Completed);
        return;
    }
    state_ = State::Playing;
    report(EventType::Playing);
}

void VideoPlayer::pause() {
    if (state_ != State::Playing) return;
    state_ = State::Paused;
    report(EventType::Paused);
}

void VideoPlayer::resume() {
    if (state_ != State::Paused) return;
    state_ = State::Playing;
    report(EventType::Playing);
}

void VideoPlayer::stop() {
    if (state_ == State::Stopped) return;
    closeFile();
    state_ = State::Stopped;
    report(EventType::Stopped);
}

bool VideoPlayer::openFile() {
    closeFile();
    std::string path = FileUtility::getInstance()->fullPathForFilename(fileName_);
    if (path.empty()) {
        log("VideoPlayer: cannot find \"%s\"; reporting it as completed", fileName_.c_str());
        return false;
    }
    if (!decoder_->open(path)) {
        log("VideoPlayer: cannot play \"%s\" (%s); reporting it as completed", path.c_str(),
            decoder_->lastError().c_str());
        return false;
    }
    playTime_ = 0;
    duration_ = static_cast<float>(decoder_->duration().value_or(0));
    videoSize_ = {static_cast<float>(decoder_->width()), static_cast<float>(decoder_->height())};
    return true;
}

void VideoPlayer::closeFile() { decoder_->close(); }

void VideoPlayer::update(float dt) {
    // A listener may drop the last outside reference to the player while events are being
    // delivered; this hold keeps the object valid until the update returns.
    KeepAlive keep(this);
    if (state_ == State::Playing) advance(dt);
    deliverEvents();
}

void VideoPlayer::advance(float dt) {
    playTime_ += dt;
    // The serial rises once per step however many pictures were due. With pictures 0.04 s apart, a
    // first step of 0.1 s passes those at 0 and 0.04, stores the one at 0.08 and adds one.
    if (decoder_->advanceTo(playTime_, frame_)) ++frameSerial_;
    if (!reachedEnd()) return;
    closeFile();
    state_ = State::Stopped;
    report(EventType::Completed);
}

// The declared length wins even if pictures remain. Otherwise exhaustion alone is not enough,
// since the decoder works ahead: a last picture due at 9.96 s and lasting 0.04 s must stay until
// 10 s.
bool VideoPlayer::reachedEnd() const {
    std::optional<double> declared = decoder_->duration();
    if (declared && playTime_ >= *declared) return true;
    // A file that declares no length, or one longer than its pictures, ends with its last picture.
    return decoder_->isExhausted() && playTime_ >= decoder_->endOfDecodedPictures();
}

void VideoPlayer::deliverEvents() {
    // A listener may play, stop or drop the player; what it causes is reported at the next update.
    std::vector<EventType> events;
    // The queue is emptied before the listener check, so events that find no listener are dropped
    // rather than kept for one set later.
    events.swap(pendingEvents_);
    // Calling a copy lets the listener replace or remove itself while it runs; the rest of this
    // batch still goes to the old one.
    EventCallback listener = listener_;
    if (!listener) return;
    for (EventType event : events) listener(this, event);
}

// --- Display and touch -------------------------------------------------------------------

void VideoPlayer::draw(Renderer* renderer, const AffineTransform& transform) {
    if (!renderer || frame_.empty()) return;
    if (!frameTexture_ || textureSerial_ != frameSerial_) {
        Image picture;
        // A failure returns before the serial is recorded, so the next draw tries the same picture
        // again.
        if (!picture.initWithRgbaData(frame_.rgba, frame_.width, frame_.height, false)) return;
        if (frameTexture_)
            frameTexture_->updateImage(std::move(picture));
        else
            frameTexture_ = Texture::createWithImage(std::move(picture));
        textureSerial_ = frameSerial_;
    }
    if (!frameTexture_) return;
    // Video pictures are opaque and straight.
    BlendFunc blend = BlendFunc::alphaNonPremultiplied();
    Colour4 colour(getDisplayedColour(), getDisplayedOpacity());
    renderer->submitQuad(Material{frameTexture_.get(), nullptr, blend.src, blend.dst},
                         makeRectQuad(getDisplayRect(), colour), transform);
}

Rect VideoPlayer::getDisplayRect() const {
    Size content = getContentSize();
    Rect area = fullScreen_ ? windowInNodeSpace(*this) : Rect{0, 0, content.width, content.height};
    return keepAspectRatio_ ? fitKeepingShape(area, videoSize_) : area;
}

bool VideoPlayer::isShownInTree() const {
    // One hidden ancestor hides the player, even when its own flag says visible.
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

bool VideoPlayer::claimsTouch(const Touch* touch) const {
    if (!touchEnabled_ || !isShownInTree()) return false;
    // The test uses the content rectangle, not the display rectangle, so the empty bars beside a
    // picture with kept proportions claim touches too.
    Size content = getContentSize();
    return Rect{0, 0, content.width, content.height}.containsPoint(convertTouchToNodeSpace(touch));
}

}  // namespace engine
