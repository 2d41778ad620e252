#pragma once

#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/SpriteQuad.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;
class SpriteFrame;
class Texture;

// A picture cut into a three-by-three grid so that it stretches to any size: the corners keep
// their size, the edges stretch along one axis and the centre along both.
//
// Cap insets name the centre cell of the grid: a rectangle in picture pixels measured from the
// picture's top-left corner, as sprite-sheet regions are. An empty rectangle (the default)
// means the middle third of the picture in each direction. When the preferred size is smaller
// than the two fixed borders together, the borders shrink in proportion and the centre vanishes.
//
// The preferred size is the size the picture is stretched to; it is the content size, and
// `setContentSize` sets it. Until someone sets it, it follows the picture's own size, also when
// the picture changes.
//
// A picture that cannot be found never makes a null nine-slice: `create` returns an empty one
// (size 0, nothing drawn, one log line) and `hasPicture` tells the caller that it failed.
//
// Drawing: the inner sprite (`getSprite`) holds the whole picture; it is not a child and is never
// drawn itself. The renderer draws the cells (`getQuads`) with its texture, blend function and
// program, so giving the inner sprite another program changes how the whole nine-slice draws.
// Each stretched cell is sampled inside its own borders, so no neighbour's colour bleeds into
// it. The node's displayed colour and opacity tint every cell; colour and opacity cascade to the
// children by default.
class NineSliceSprite : public Node {
public:
    // An empty nine-slice.
    static NineSliceSprite* create();
    // A nine-slice of a whole picture file; an empty one (see `hasPicture`) when it cannot be loaded.
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets = Rect());
    // A nine-slice of a region of a picture file (pixels from its top-left corner).
    static NineSliceSprite* create(const std::string& file, const Rect& region, const Rect& capInsets);
    // A nine-slice of a frame; an empty one for null.
    static NineSliceSprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    // A nine-slice of the sprite-frame cache's frame of that name; an empty one when there is none.
    static NineSliceSprite* createWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    // Makes the nine-slice empty.
    bool init() override;
    // Shows a picture file; false (and empty) when it cannot be loaded.
    bool initWithFile(const std::string& file, const Rect& capInsets = Rect());
    // Shows a region of a picture file (pixels from its top-left corner); false (and empty) on failure.
    bool initWithFile(const std::string& file, const Rect& region, const Rect& capInsets);
    // Shows a frame; false (and empty) for null.
    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect());
    // Shows the cached frame of that name; false (and empty) when there is none.
    bool initWithSpriteFrameName(const std::string& name, const Rect& capInsets = Rect());

    // True when the nine-slice shows a picture; false when it is empty or its picture was missing.
    bool hasPicture() const;

    // The size the picture is stretched to; the same as the content size.
    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return getContentSize(); }
    // Sets the preferred size.
    void setContentSize(const Size& size) override;
    // The picture's own size (0 × 0 when empty).
    const Size& getOriginalSize() const { return originalSize_; }

    // The centre cell in picture pixels from the top-left corner; empty for the middle third.
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    // The centre cell actually used, with the default applied.
    Rect getEffectiveCapInsets() const;

    // The sprite that holds the picture; never null (an empty sprite when there is no picture).
    Sprite* getSprite() const { return sprite_.get(); }
    // The texture the cells draw; null when empty.
    Texture* getTexture() const;

    // The cells to draw, in the nine-slice's own space, with texture coordinates and colours.
    // Cells of zero size are left out; an empty nine-slice has none.
    std::vector<SpriteQuad> getQuads() const;

    // Submits the cells with the inner sprite's texture, program state and blend function.
    void draw(Renderer* renderer, const AffineTransform& transform) override;

    // Pass the displayed colour and opacity on to the cells as well.
    void updateDisplayedColour(const Colour3& parentColour) override;
    void updateDisplayedOpacity(std::uint8_t parentOpacity) override;

    std::string typeName() const override { return "NineSliceSprite"; }

    ~NineSliceSprite() override;

protected:
    NineSliceSprite();

private:
    // One cell: the sprite showing its part of the picture and where it goes.
    struct Cell {
        Retained<Sprite> sprite;
        Rect placement;  // in the nine-slice's own space
    };

    bool showFrame(SpriteFrame* frame, const Rect& capInsets);
    bool becomeEmpty();
    void rebuildCells();
    void addCell(const Rect& pictureRect, const Rect& placement);
    Rect textureRectOf(const Rect& pictureRect) const;
    void tintCells();

    Retained<Sprite> sprite_;
    Retained<SpriteFrame> frame_;  // what the nine-slice shows; null when empty
    Size originalSize_;
    Rect capInsets_;
    bool preferredSizeSet_ = false;
    std::vector<Cell> cells_;
};

}  // namespace engine
