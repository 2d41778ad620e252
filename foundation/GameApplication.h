#pragma once

#include "engine/platform/Application.h"

// The application object the engine drives: it configures the engine at launch (view, asset
// decoding, design resolution, search paths, the host's banner and advert) and runs the first
// scene; in the background it stops the frame loop and the music.
class GameApplication : public engine::Application {
public:
    // The integer registered for the scrambled picture extensions.
    static int assetDecodeKey();
    // The search folders appended at launch, in order.
    static const char* const kSearchFolders[6];

    GameApplication();
    ~GameApplication() override;

    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
    void initContextAttributes() override;

private:
    // The intro, the first scene of every run.
    static void runFirstScene();
};

// The native start hook (`applicationStartHook`, declared by the engine's start) is defined with
// this class: the host's activity reaches it before anything else native runs. It writes its
// line to the Android log under "main" and makes the process's application object, which the
// engine's application base records.
