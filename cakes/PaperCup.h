#pragma once

#include <string>

#include "engine/gfx/Sprite.h"

// An empty sprite that remembers a paper-cup kind. Nothing builds one yet; it is kept for a cup
// that carries its kind with it.
class PaperCup : public engine::Sprite {
public:
    // A new, auto-released empty sprite of the kind.
    static PaperCup* create(int kind);

    PaperCup() = default;
    ~PaperCup() override;

    using engine::Sprite::init;
    // An empty sprite. Always true.
    bool init() override;
    // Nothing to set up.
    void initData();
    void initView();

    // The cup kind.
    virtual int getKind() const;
    virtual void setKind(int newKind);

    std::string typeName() const override { return "PaperCup"; }

private:
    int kind = 0;
};
