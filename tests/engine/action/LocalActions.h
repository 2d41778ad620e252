#pragma once

#include <gtest/gtest.h>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/RefCounted.h"
#include "engine/base/ReleasePool.h"
#include "engine/scene/Node.h"
#include "engine/sched/Scheduler.h"

namespace action_tests {

// A scheduler and action manager of the test's own and a node to act on. Time moves only by
// `tick`, which also drains the release pool as a frame does, so an action the manager lets go
// of is really gone: tests that look at an action after it ends keep their own reference.
class LocalActions : public ::testing::Test {
protected:
    void TearDown() override {
        actions.removeAllActions();
        engine::ReleasePool::instance().drain();
    }

    // Runs an action on the node (or on `target`).
    engine::Action* run(engine::Action* action, engine::Node* target = nullptr) {
        actions.addAction(action, target ? target : node.get(), false);
        return action;
    }
    // One frame of dt seconds.
    void tick(float dt) {
        scheduler.beginFrame();
        actions.update(dt);
        engine::ReleasePool::instance().drain();
    }
    std::size_t running() const { return actions.getNumberOfRunningActions(); }

    engine::Scheduler scheduler;
    engine::ActionManager actions{scheduler};
    engine::Retained<engine::Node> node{engine::Node::create()};
};

// Progress values and positions are compared to within this.
constexpr float tolerance = 1e-4f;

}  // namespace action_tests
