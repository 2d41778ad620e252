#pragma once

#include <string>

#include "engine/scene/Node.h"

namespace engine {

// One cell of a table view: a plain node, anchored at its lower-left corner, that knows which
// index of the table it shows. Cells the table no longer shows are kept for reuse.
class TableViewCell : public Node {
public:
    static constexpr int invalidIndex = -1;

    // A cell of size 0 × 0 showing no index.
    static TableViewCell* create();
    bool init() override;

    int getIndex() const { return index_; }
    void setIndex(int index) { index_ = index; }
    // Forgets the index; the table does so when it puts the cell aside for reuse.
    void reset() { index_ = invalidIndex; }

    std::string typeName() const override { return "TableViewCell"; }

protected:
    TableViewCell() = default;

private:
    int index_ = invalidIndex;
};

}  // namespace engine
