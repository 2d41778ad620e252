#pragma once

#include <string>

#include "foundation/BasicScene.h"

// The home screen's scene: its one child is the `HomeLayer`. The back key ends the game, also
// while a dialog is open on the home screen.
class HomeScene : public BasicScene {
public:
    // Builds a new home scene and puts it in place of the running one, without a transition.
    static void show();

    HomeScene() = default;
    ~HomeScene() override;

    // The engine scene with a new home layer as its only child. Always true.
    bool init() override;
    // Ends the application.
    void onkeyBack() override;

    // Nothing to load.
    void initData();
    // Adds a further home layer; nothing calls it.
    void initView();

    std::string typeName() const override { return "HomeScene"; }
};
