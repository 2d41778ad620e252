/*
 * Makes auto-released, empty sprites that store a kind number; the kind can be changed later
 * without affecting what is drawn.
 */
#include "cakes/PaperCup.h"

PaperCup* PaperCup::create(int kind) {
    auto* cup = new PaperCup();
    cup->init();
    cup->kind = kind;
    cup->autorelease();
    return cup;
}

PaperCup::~PaperCup() = default;

bool PaperCup::init() {
    engine::Sprite::init();
    return true;
}

void PaperCup::initData() {}

void PaperCup::initView() {}

int PaperCup::getKind() const { return kind; }

void PaperCup::setKind(int newKind) { kind = newKind; }
