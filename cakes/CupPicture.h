#pragma once

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

class SelProp;
class ShaderSprite;

// One picture of a station's cup or tin: its picture ("#frame" or a file), its design offset
// from the window's centre, its z order in the cup node and its name. The stations build their
// cup nodes from tables of these.
struct CupPicture {
    const char* picture;
    engine::Point offset;
    int z;
    const char* name;

    // The z order of the centre marker, above every picture.
    static constexpr int centerMarkerZOrder = 101;

    // A sprite of the picture added to the cup; an empty sprite when the picture is missing.
    engine::Sprite* addTo(engine::Node* cup) const;
    // The batter that the pour colours: a tinting shader sprite, grey, at half size and hidden
    // until then; with non-premultiplied alpha blending when asked. Null when the shader sprite
    // cannot be made.
    ShaderSprite* addBatterTo(engine::Node* cup, bool nonPremultiplied) const;
    // The front of the cup: a prop, used as a picture that can hold a home and an item.
    SelProp* addFrontTo(engine::Node* cup) const;
    // The empty "centerNode" marker at the design offset, by which the dialogs place the cake.
    static engine::Node* addCenterMarker(engine::Node* cup, const engine::Point& offset);
};
