#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>

namespace engine {

class Texture;

// Puts textures on the GPU for one GL context: uploads a texture's pixels on its first draw and
// again whenever they changed, binds textures to units, and deletes the GL texture when the
// texture is released or destroyed (it installs the texture's name releaser for its context).
class TextureUploader {
public:
    explicit TextureUploader(std::uint64_t contextSerial);
    // Deletes every GL texture it made; the context must still be current.
    ~TextureUploader();
    TextureUploader(const TextureUploader&) = delete;
    TextureUploader& operator=(const TextureUploader&) = delete;

    // The GL name holding the texture's current pixels, uploading them (through `unit`) when
    // needed; 0 for a null, released or empty texture.
    unsigned prepare(Texture* texture, int unit = 0);
    // Binds the prepared texture to a unit; false (nothing bound) when it has nothing to draw.
    bool bind(Texture* texture, int unit);
    // Forgets which textures are bound, after GL code outside the renderer ran.
    void forgetBindings();
    // The number of GL textures alive, and the uploads done so far.
    std::size_t getTextureCount() const { return uploads_.size(); }
    std::size_t getUploadCount() const { return uploadCount_; }
    // The graphics memory the GL textures alive take, in bytes (four a pixel).
    std::size_t getTextureBytes() const;
    // With this on, a picture loaded from a file gives up its pixels once they are on the GPU,
    // so it is not kept twice; only for a context that lives as long as the textures (a later
    // context could not upload them again). Off by default.
    void setFreesFilePixelsAfterUpload(bool frees) { freesFilePixels_ = frees; }

private:
    struct Upload {
        std::uint64_t revision = 0;
        int width = 0;
        int height = 0;
    };

    unsigned upload(Texture* texture, unsigned name, int unit);
    void activate(int unit);
    void release(unsigned name);

    std::uint64_t contextSerial_;
    std::unordered_map<unsigned, Upload> uploads_;
    std::array<unsigned, 8> bound_{};
    int activeUnit_ = -1;
    std::size_t uploadCount_ = 0;
    bool freesFilePixels_ = false;
};

}  // namespace engine
