#pragma once

#include <vector>

#include "engine/render/Matrix4.h"

namespace engine {

// A stack of matrices whose top is the one in force; it never runs empty (identity at the bottom).
class MatrixStack {
public:
    MatrixStack() : stack_{Matrix4::identity()} {}

    // Copies the top onto the stack.
    void push() { stack_.push_back(stack_.back()); }
    // Drops the top; the bottom entry stays.
    void pop() {
        if (stack_.size() > 1) stack_.pop_back();
    }
    // Replaces the top.
    void load(const Matrix4& matrix) { stack_.back() = matrix; }
    void loadIdentity() { stack_.back() = Matrix4::identity(); }
    // Makes the top apply `matrix` first, then itself.
    void multiply(const Matrix4& matrix) { stack_.back() = stack_.back() * matrix; }
    const Matrix4& top() const { return stack_.back(); }
    // The number of entries, the bottom one included.
    std::size_t depth() const { return stack_.size(); }
    // Pops until `depth` entries are left.
    void popTo(std::size_t depth) {
        while (stack_.size() > depth && stack_.size() > 1) stack_.pop_back();
    }
    // Back to the identity alone.
    void reset() { stack_.assign(1, Matrix4::identity()); }

private:
    std::vector<Matrix4> stack_;
};

}  // namespace engine
