#include "engine/gfx/Texture.h"

#include <utility>

namespace engine {
namespace {

Texture::GLNameReleaser& nameReleaser() {
    static Texture::GLNameReleaser releaser;
    return releaser;
}

}  // namespace

Texture* Texture::createWithImage(Image image) {
    auto* texture = new Texture();
    if (!texture->initWithImage(std::move(image))) {
        texture->release();
        return nullptr;
    }
    texture->autorelease();
    return texture;
}

bool Texture::initWithImage(Image image) {
    if (!image.isValid() || image.getData().empty()) return false;
    image_ = std::move(image);
    released_ = false;
    return true;
}

void Texture::releaseGLTexture() {
    releaseName();
    image_.releasePixels();
    released_ = true;
}

std::size_t Texture::getMemoryBytes() const {
    if (released_) return 0;
    return static_cast<std::size_t>(getPixelsWide()) * getPixelsHigh() * (getBitsPerPixel() / 8);
}

void Texture::setGLNameReleaser(GLNameReleaser releaser) { nameReleaser() = std::move(releaser); }

Texture::~Texture() { releaseName(); }

void Texture::releaseName() {
    if (glName_ != 0 && nameReleaser()) nameReleaser()(glName_);
    glName_ = 0;
}

}  // namespace engine
