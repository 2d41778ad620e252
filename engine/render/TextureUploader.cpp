/*
 * Remembers, for each GL texture it made, the revision and size last uploaded, and compares them
 * with the texture to decide whether to reuse, refill or create. bind relies on prepare, which
 * calls upload only for missing or outdated pixels. bound_ and activeUnit_ mirror GL's own state
 * to skip repeated calls, so they hold only until other code changes the bindings.
 */
#include "engine/render/TextureUploader.h"

#include <GLES2/gl2.h>

#include "engine/gfx/Texture.h"

namespace engine {

TextureUploader::TextureUploader(std::uint64_t contextSerial) : contextSerial_(contextSerial) {
    // The lambda captures this, so the destructor must withdraw it unless another releaser has
    // taken its place.
    Texture::setGLNameReleaser([this](unsigned name) { release(name); }, contextSerial_);
}

TextureUploader::~TextureUploader() {
    // A later renderer's releaser stays in place.
    if (Texture::getGLNameReleaserSerial() == contextSerial_) Texture::setGLNameReleaser({});
    for (const auto& entry : uploads_) {
        GLuint name = entry.first;
        glDeleteTextures(1, &name);
    }
}

unsigned TextureUploader::prepare(Texture* texture, int unit) {
    if (!texture || texture->isGLReleased()) return 0;
    if (unit < 0 || unit >= static_cast<int>(bound_.size())) unit = 0;
    // A name from another context counts as none, which leads to a fresh upload under a new name.
    unsigned name = texture->getGLContextSerial() == contextSerial_ ? texture->getGLName() : 0;
    auto it = name ? uploads_.find(name) : uploads_.end();
    if (it != uploads_.end() && it->second.revision == texture->getRevision()) return name;
    // Pixels freed after an upload leave the GL texture as it was.
    if (texture->getImage().getData().empty()) return it != uploads_.end() ? name : 0;
    // An outdated texture keeps its name: with revision 3 recorded and 4 current, the same GL
    // texture is refilled.
    return upload(texture, it != uploads_.end() ? name : 0, unit);
}

unsigned TextureUploader::upload(Texture* texture, unsigned name, int unit) {
    const Image& image = texture->getImage();
    // The upload binds the texture; on the unit it is meant for, it disturbs no other binding.
    activate(unit);
    if (name == 0) {
        GLuint made = 0;
        glGenTextures(1, &made);
        name = made;
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Pictures of any size draw without mipmaps as long as they clamp at the edges.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        texture->setGLName(name, contextSerial_);
    } else {
        glBindTexture(GL_TEXTURE_2D, name);
    }
    bound_[static_cast<std::size_t>(unit)] = name;
    // Rows are tightly packed. Under an alignment of 8, a row of 3 pixels (12 bytes) would be read
    // as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A new name gets a 0 x 0 record here, so the size test fails and storage is allocated; an
    // equal size refills the existing storage.
    Upload& record = uploads_[name];
    const void* pixels = image.getData().data();
    if (record.width == image.getWidth() && record.height == image.getHeight()) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.getWidth(), image.getHeight(), GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.getWidth(), image.getHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
    }
    record = {texture->getRevision(), image.getWidth(), image.getHeight()};
    ++uploadCount_;
    // Has to follow the GL calls, which read through `pixels`.
    if (freesFilePixels_ && !texture->getPath().empty()) texture->discardPixels();
    return name;
}

std::size_t TextureUploader::getTextureBytes() const {
    std::size_t bytes = 0;
    for (const auto& entry : uploads_)
        bytes += static_cast<std::size_t>(entry.second.width) * static_cast<std::size_t>(entry.second.height) * 4;
    return bytes;
}

bool TextureUploader::bind(Texture* texture, int unit) {
    if (unit < 0 || unit >= static_cast<int>(bound_.size())) return false;
    unsigned name = prepare(texture, unit);
    if (name == 0) return false;
    std::size_t slot = static_cast<std::size_t>(unit);
    // An upload inside prepare has already bound the texture to this unit.
    if (bound_[slot] == name) return true;
    activate(unit);
    glBindTexture(GL_TEXTURE_2D, name);
    bound_[slot] = name;
    return true;
}

void TextureUploader::forgetBindings() {
    // Neither 0 nor -1 matches a real name or unit, so the next bind issues its GL calls again.
    bound_.fill(0);
    activeUnit_ = -1;
}

void TextureUploader::activate(int unit) {
    if (activeUnit_ == unit) return;
    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
    activeUnit_ = unit;
}

void TextureUploader::release(unsigned name) {
    if (uploads_.erase(name) == 0) return;
    GLuint doomed = name;
    glDeleteTextures(1, &doomed);
    // GL may hand out a deleted name again; a slot still holding it would make bind skip a binding
    // that is needed.
    for (unsigned& slot : bound_) {
        if (slot == name) slot = 0;
    }
}

}  // namespace engine
