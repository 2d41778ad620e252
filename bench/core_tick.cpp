// One tick of a scene of 2,000 nodes, each running a move and a repeat-forever rotate: the cost
// of the core's timers, actions and visit per frame.
#include <benchmark/benchmark.h>

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

void BM_TickOf2000MovingRotatingNodes(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->tick(0);
    for (int i = 0; i < 2000; ++i) {
        engine::Node* node = engine::Node::create();
        node->setContentSize({32, 32});
        node->setPosition(static_cast<float>(i % 720), static_cast<float>(i % 1280));
        // Long enough that the move never ends while we measure.
        node->runAction(engine::MoveBy::create(1e6f, {100, 100}));
        node->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, 360)));
        scene->addChild(node);
    }
    director->tick(1.0f / 60);
    for (auto _ : state) director->tick(1.0f / 60);
    state.counters["actions"] = 4000;
    state.counters["ns_per_action"] =
        benchmark::Counter(4000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    engine::Director::destroyInstance();
}
BENCHMARK(BM_TickOf2000MovingRotatingNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
