/*
 * Keeps a picture's pixels and its GL name together through loading, replacement, release and
 * destruction. A single releaser shared by the whole process deletes names, and only those
 * recorded under its own context serial.
 */
#include "engine/gfx/Texture.h"

#include <utility>

namespace engine {
namespace {

struct NameReleaser {
    Texture::GLNameReleaser release;
    std::uint64_t contextSerial = 0;
};

NameReleaser& nameReleaser() {
    static NameReleaser releaser;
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

// The check comes before any change, so a rejected picture leaves the old one intact. The GL name
// also stays; the raised revision is what shows its pixels are stale.
bool Texture::initWithImage(Image image) {
    if (!image.isValid() || image.getData().empty()) return false;
    image_ = std::move(image);
    released_ = false;
    ++revision_;
    return true;
}

void Texture::releaseGLTexture() {
    releaseName();
    image_.releasePixels();
    released_ = true;
}

// Widening the first factor keeps the product out of int arithmetic: 256 x 256 pixels at 4 bytes
// give 262144.
std::size_t Texture::getMemoryBytes() const {
    if (released_) return 0;
    return static_cast<std::size_t>(getPixelsWide()) * getPixelsHigh() * (getBitsPerPixel() / 8);
}

void Texture::setGLNameReleaser(GLNameReleaser releaser, std::uint64_t contextSerial) {
    nameReleaser() = {std::move(releaser), contextSerial};
}

std::uint64_t Texture::getGLNameReleaserSerial() { return nameReleaser().contextSerial; }

Texture::~Texture() { releaseName(); }

void Texture::releaseName() {
    const NameReleaser& releaser = nameReleaser();
    // A name of another context is gone with that context; deleting it here would hit another texture.
    if (glName_ != 0 && releaser.release && releaser.contextSerial == glContextSerial_) releaser.release(glName_);
    glName_ = 0;
    glContextSerial_ = 0;
}

}  // namespace engine
