#pragma once

#include <string>

#include "engine/media/VideoPlayer.h"
#include "foundation/BasicScene.h"

// The first scene of every run: it starts the background loads of pictures later screens use,
// plays the intro video in a band across the window over a white layer and, when the video is
// over, shows the banner, starts the music and gives way to the home screen. Nothing skips the
// video; the back key ends the game.
//
// A video that cannot be played is over at once (the player reports it completed); one that never
// reports its end is taken as over two seconds after its length, so the game never stays on the
// intro for good.
class LoadingScene : public BasicScene {
public:
    // The intro video, and the white layer that holds it.
    static constexpr const char* videoFile = "journey.mp4";
    static constexpr const char* containLayerName = "containlayer";
    // How long past its length the intro may run before it counts as over.
    static constexpr float videoGraceSeconds = 2.0f;
    // The pictures loaded in the background, in order.
    static const char* const backgroundPictures[5];

    LoadingScene() = default;

    // The background loads, the white layer, and the video for the next frame. Always true.
    bool init() override;
    // Ends the application.
    void onkeyBack() override;

    // Starts the intro video in its band (the scheduler's time is not used).
    void addVideo(float dt);
    // The video player's events: only its completion leads on.
    void videoEventCallback(engine::VideoPlayer* sender, engine::VideoPlayer::EventType event);
    // The end of the intro: banner, music, home screen; only the first call acts.
    void videoPlayOverCallback();

    std::string typeName() const override { return "LoadingScene"; }

private:
    bool introOver = false;
};
