/*
 * Turns a picture name into a sprite, nine-slice sprite or sprite frame. A name is looked up in
 * the sprite-frame cache first and then treated as a picture file, so a cached frame wins over a
 * file of the same name. The file step first asks whether the name can be loaded at all, which
 * lets a failed lookup end in an empty sprite or null. The mirrored pair is built on top of the
 * plain sprite maker, and the removal function drops cache entries under the same names.
 */
#include "guilib/Classes/gui/brxSpriteFunctions.h"

#include "engine/base/RefCounted.h"
#include "engine/fs/FileUtility.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/SpriteFrameCache.h"
#include "engine/gfx/Texture.h"
#include "engine/gfx/TextureCache.h"
#include "engine/ui/NineSliceSprite.h"

using engine::NineSliceSprite;
using engine::Point;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;

namespace {

SpriteFrame* cachedFrame(const std::string& name) {
    return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
}

// A texture already in the cache counts even when no file bears its name; the file system is asked
// only when the cache has none.
bool isLoadablePictureName(const std::string& file) {
    if (file.empty()) return false;
    return engine::TextureCache::getInstance()->getTextureForKey(file) ||
           engine::FileUtility::getInstance()->isFileExist(file);
}

// The horizontal pair stands side by side, each half anchored on the seam.
void placeSideBySide(Sprite* first, Sprite* second, const Size& size) {
    first->setAnchorPoint({1.0f, 0.5f});
    second->setAnchorPoint({0.0f, 0.5f});
    second->setFlippedX(true);
    first->setPosition(size.width, size.height / 2);
    second->setPosition(size.width, size.height / 2);
}

// The vertical pair stands one above the other, each half anchored on the seam, so that the two
// fill the container as the horizontal pair does.
void placeOneAboveTheOther(Sprite* first, Sprite* second, const Size& size) {
    first->setAnchorPoint({0.5f, 0.0f});
    second->setAnchorPoint({0.5f, 1.0f});
    second->setFlippedY(true);
    first->setPosition(size.width / 2, size.height);
    second->setPosition(size.width / 2, size.height);
}

}  // namespace

Sprite* brx_LoadSpriteFromFile(const std::string& file) {
    if (!isLoadablePictureName(file)) return nullptr;
    return Sprite::create(file);
}

SpriteFrame* brx_GetSpriteFrame(const std::string& name) {
    // Answered before the cache is asked, so an empty name is never looked up as a frame.
    if (name.empty()) return Sprite::create()->getSpriteFrame();
    if (SpriteFrame* frame = cachedFrame(name)) return frame;
    Sprite* sprite = brx_LoadSpriteFromFile(name);
    return (sprite ? sprite : Sprite::create())->getSpriteFrame();
}

Sprite* brx_CreateSprite(const std::string& name) {
    Sprite* sprite = nullptr;
    if (SpriteFrame* frame = cachedFrame(name))
        sprite = Sprite::createWithSpriteFrame(frame);
    else
        sprite = brx_LoadSpriteFromFile(name);
    // Returning before setName leaves the name empty, the sign callers use to detect a failed
    // load.
    if (!sprite) return Sprite::create();
    sprite->setName(name);
    return sprite;
}

NineSliceSprite* brx_CreateScale9Sprite(const std::string& name, const Size& preferred) {
    NineSliceSprite* sprite = nullptr;
    if (SpriteFrame* frame = cachedFrame(name))
        sprite = NineSliceSprite::createWithSpriteFrame(frame);
    else if (isLoadablePictureName(name))
        sprite = NineSliceSprite::create(name);
    // A sprite that was created but holds no picture also counts as missing.
    if (!sprite || !sprite->hasPicture()) return nullptr;
    // A preferred size of 100 by 0 is ignored whole, so the sprite keeps the size it was created
    // with.
    if (preferred.width > 0 && preferred.height > 0) sprite->setPreferredSize(preferred);
    return sprite;
}

// Both halves come from the same name and so have the same size. For a 30 by 20 picture the
// horizontal pair is 60 by 20 with its seam at x = 30, and the vertical pair is 30 by 40 with its
// seam at y = 20.
Sprite* brx_CreateFlipSprite(const std::string& name, bool horizontal) {
    Sprite* first = brx_CreateSprite(name);
    Sprite* second = brx_CreateSprite(name);
    // The tags tell the picture (1) from its mirror image (2) among the container's children; the
    // wrapper's own child is the container.
    first->setTag(1);
    second->setTag(2);

    const Size picture = first->getContentSize();
    const Size pair = horizontal ? Size(2 * picture.width, picture.height) : Size(picture.width, 2 * picture.height);
    if (horizontal)
        placeSideBySide(first, second, picture);
    else
        placeOneAboveTheOther(first, second, picture);

    // The container covers the wrapper exactly: its lower-left corner on the wrapper's.
    engine::Node* container = engine::Node::create();
    container->setAnchorPoint(Point(0, 0));
    container->setContentSize(pair);
    container->addChild(first);
    container->addChild(second);

    Sprite* wrapper = Sprite::create();
    wrapper->addChild(container);
    wrapper->setContentSize(pair);
    return wrapper;
}

SpriteFrame* brx_EmptySpriteFrame() {
    // Made once and kept for the whole process: every empty frame is a view of it.
    static Sprite* emptySprite = [] {
        Sprite* sprite = Sprite::create();
        // No release matches this retain, so the static pointer stays valid between calls.
        sprite->retain();
        return sprite;
    }();
    return emptySprite->getSpriteFrame();
}

// The one name serves both as frame name and as texture key. The texture behind a cached frame is
// not looked up, so a frame whose texture has another key loses only its own entry.
void brx_RemoveTexture(const std::string& name, bool alsoFrame) {
    if (alsoFrame) engine::SpriteFrameCache::getInstance()->removeSpriteFrameByName(name);
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // Kept alive across the removal, so that sprites still showing it stay valid.
    engine::Retained<engine::Texture> texture(textures->getTextureForKey(name));
    textures->removeTextureForKey(name);
}
