#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of a node tree that the director runs. It spans the window and ignores its anchor.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
    std::string typeName() const override { return "Scene"; }

protected:
    Scene() = default;
};

}  // namespace engine
