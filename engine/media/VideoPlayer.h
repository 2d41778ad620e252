#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/media/VideoFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture;
class TouchOneByOneListener;
class VideoDecoder;

// A node that plays the pictures of a video file over its content rectangle.
//
// Playback follows the director's clock: while playing, each update advances the play time by
// its dt and decodes the picture due by then, so stepped ticks play a file through its real
// length. The latest picture is drawn over the display rectangle; it goes into a texture of the
// player's own when a new one is due, at the next draw.
//
// Events go to the listener at the player's next update after the change, on the main thread,
// in the order the changes happened, so a listener set just after `play` still hears Playing.
// A file that cannot be found or decoded logs one line and reports Completed at the next
// update, so a screen that waits for the end never waits for ever.
//
// With touch on (the default) the player claims and swallows the touches that begin inside its
// content rectangle while it is shown, so nothing below it gets them; with touch off touches go
// through it as if it were not there.
class VideoPlayer : public Node {
public:
    // What the listener is told, in this order of values.
    enum class EventType { Playing, Paused, Stopped, Completed };
    using EventCallback = std::function<void(VideoPlayer* sender, EventType event)>;

    // An empty, stopped player.
    static VideoPlayer* create();
    bool init() override;
    ~VideoPlayer() override;
    std::string typeName() const override { return "VideoPlayer"; }

    // The file that the next `play` from the stop opens, looked up by the file utility.
    void setFileName(const std::string& name) { fileName_ = name; }
    const std::string& getFileName() const { return fileName_; }

    // Keeps the video's proportions inside the display area instead of stretching it.
    void setKeepAspectRatioEnabled(bool enabled) { keepAspectRatio_ = enabled; }
    bool isKeepAspectRatioEnabled() const { return keepAspectRatio_; }
    // Shows the video over the whole window instead of the content rectangle.
    void setFullScreenEnabled(bool enabled) { fullScreen_ = enabled; }
    bool isFullScreenEnabled() const { return fullScreen_; }
    // Switches the player's own touch handling; on by default.
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }

    // Sets the one listener of the player's events; an empty function removes it.
    void setEventListener(EventCallback listener) { listener_ = std::move(listener); }

    // Starts playing from the start, or goes on after a pause.
    void play();
    // Holds the picture and the play time; nothing when not playing.
    void pause();
    // Goes on after a pause; nothing otherwise.
    void resume();
    // Ends playing and lets the file go; the next `play` starts from the start.
    void stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

    // The length the file last opened declares, in seconds; 0 before one opened or without one.
    float getDuration() const { return duration_; }
    // Seconds played since the last start.
    float getCurrentTime() const { return static_cast<float>(playTime_); }
    // The size of the pictures of the file last opened; zero before one opened.
    Size getVideoSize() const { return videoSize_; }
    // The latest picture (empty before the first one is due).
    const VideoFrame& getCurrentFrame() const { return frame_; }
    // Counts the pictures shown so far, so the drawing layer knows when to upload a new one.
    std::uint64_t getFrameSerial() const { return frameSerial_; }
    // Where the pictures go, in the node's space: the content rectangle or, full screen, the
    // window; with the aspect ratio kept, the largest centred part of it with the video's shape.
    Rect getDisplayRect() const;

    // Plays on and reports the events of the last step.
    void update(float dt) override;
    // Draws the latest picture over the display rectangle, tinted by the node's colour and opacity.
    void draw(Renderer* renderer, const AffineTransform& transform) override;
    // The texture the pictures are drawn from; null before the first picture was drawn.
    Texture* getFrameTexture() const { return frameTexture_.get(); }
    // Joins the clock and the touch dispatcher (again, after a clean-up).
    void onEnter() override;
    // Stops for good: the file is closed and events not yet reported are dropped.
    void cleanup() override;

protected:
    VideoPlayer();

private:
    enum class State { Stopped, Playing, Paused };

    bool openFile();
    void closeFile();
    void advance(float dt);
    bool reachedEnd() const;
    void report(EventType event) { pendingEvents_.push_back(event); }
    void deliverEvents();
    bool claimsTouch(const Touch* touch) const;
    bool isShownInTree() const;

    std::string fileName_;
    bool keepAspectRatio_ = false;
    bool fullScreen_ = false;
    bool touchEnabled_ = true;
    EventCallback listener_;
    Retained<TouchOneByOneListener> touchListener_;

    std::unique_ptr<VideoDecoder> decoder_;
    State state_ = State::Stopped;
    double playTime_ = 0;
    float duration_ = 0;
    Size videoSize_;
    VideoFrame frame_;
    std::uint64_t frameSerial_ = 0;
    std::vector<EventType> pendingEvents_;
    Retained<Texture> frameTexture_;
    std::uint64_t textureSerial_ = 0;
};

}  // namespace engine
