#include "cakes/TargetDlg.h"

#include "kit/CakeNodeFunctions.h"

TargetDlg::~TargetDlg() = default;

bool TargetDlg::init() {
    BasicLayer::init(false);
    targetCake = nullptr;
    return true;
}

engine::Node* TargetDlg::getTargetCake() const { return targetCake.get(); }

void TargetDlg::setTargetCake(engine::Node* cake) {
    if (targetCake && targetCake->getParent() == this) targetCake->removeFromParent();
    targetCake = cake;
    if (cake) moveNodeToParent(cake, this);
}
