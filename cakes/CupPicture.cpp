/*
 * Turns one row of a picture table into a named child of a cup node. The sprite, the batter and
 * the front differ only in the node they create; a shared step then gives each its position, name
 * and z, so a station can later find it by name.
 */
#include "cakes/CupPicture.h"

#include "engine/gfx/BlendFunc.h"
#include "engine/gfx/Sprite.h"
#include "foundation/LayoutFunctions.h"
#include "foundation/ShaderSprite.h"
#include "foundation/SpriteFunctions.h"
#include "kit/CakeNodeFunctions.h"
#include "kit/SelProp.h"

namespace {

const engine::Colour4F kUnpouredTint{0.5f, 0.5f, 0.5f, 1};
constexpr float kUnpouredScale = 0.5f;

// Hands back the same pointer type it was given, so callers need no cast. The sprite is used at
// once and must not be null.
template <typename Picture>
Picture* place(Picture* sprite, const CupPicture& picture, engine::Node* cup) {
    sprite->setPosition(vec2Creater(picture.offset.x, picture.offset.y));
    sprite->setName(picture.name);
    cup->addChild(sprite, picture.z);
    return sprite;
}

}  // namespace

engine::Sprite* CupPicture::addTo(engine::Node* cup) const { return place(createSp(picture), *this, cup); }

ShaderSprite* CupPicture::addBatterTo(engine::Node* cup, bool nonPremultiplied) const {
    ShaderSprite* batter = ShaderSprite::create(picture, Shader_ColorOverlay);
    // Leaving here keeps a null away from place(), and the cup gets no batter child.
    if (!batter) return nullptr;
    if (nonPremultiplied) batter->setBlendFunc(engine::BlendFunc::alphaNonPremultiplied());
    batter->setBlendColor4F(kUnpouredTint);
    batter->setVisible(false);
    batter->setScale(kUnpouredScale);
    return place(batter, *this, cup);
}

SelProp* CupPicture::addFrontTo(engine::Node* cup) const { return place(SelProp::create(picture), *this, cup); }

engine::Node* CupPicture::addCenterMarker(engine::Node* cup, const engine::Point& offset) {
    engine::Node* marker = engine::Node::create();
    marker->setPosition(vec2Creater(offset.x, offset.y));
    marker->setName(cakeCenterMarkerName);
    cup->addChild(marker, centerMarkerZOrder);
    return marker;
}
