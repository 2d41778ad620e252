// The desktop start: until the window arrives it steps the engine headless.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

int main(int argc, char** argv) {
    int frames = 0;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    for (int i = 0; i < frames && !director->hasEnded(); ++i) director->tick(1.0f / 60);
    engine::Director::destroyInstance();
    return 0;
}
