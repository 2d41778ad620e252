#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Image.h"

namespace engine {

// A picture ready to draw: its sizes, its pixels, and the GL texture name the renderer gives it.
//
// Sizes are known without any GL: one pixel is one design point. The GL name stays 0 until a
// renderer uploads the pixels (`setGLName`). The pixels stay after the upload, so a renderer of
// a later GL context (a test's next context, a context lost and made anew) can upload them
// again; each name records the serial of the context it belongs to, and names of other contexts
// are never handed to the releaser. `releaseGLTexture` frees the graphics memory and the pixels
// at once, even while sprites still refer to the texture; the texture then keeps its sizes (so
// layouts stay right) but draws nothing, and the renderer never uploads it again.
//
// Textures whose pixels change (video pictures, glyph atlases) replace them with `updateImage`;
// the revision counts the changes so the renderer uploads them again before the next draw.
class Texture : public RefCounted {
public:
    // How the pixels are laid out.
    enum class PixelFormat { RGBA8888 };

    // Deletes GL texture names; the renderer installs it, nothing is called headless.
    using GLNameReleaser = std::function<void(unsigned name)>;

    // A new auto-released texture of the picture, or null when the picture holds no pixels.
    static Texture* createWithImage(Image image);
    // Takes the picture's pixels; false when it holds none.
    bool initWithImage(Image image);
    // Replaces the pixels (the size may change); false, with nothing changed, when it holds none.
    bool updateImage(Image image) { return initWithImage(std::move(image)); }
    // Counts the pictures the texture has held; the renderer uploads again when it changes.
    std::uint64_t getRevision() const { return revision_; }

    // The size of the picture in pixels.
    int getPixelsWide() const { return image_.getWidth(); }
    int getPixelsHigh() const { return image_.getHeight(); }
    Size getContentSizeInPixels() const { return image_.getSize(); }
    // The size in design points (equal to pixels: content scale 1).
    Size getContentSize() const { return image_.getSize(); }
    PixelFormat getPixelFormat() const { return PixelFormat::RGBA8888; }
    bool hasPremultipliedAlpha() const { return image_.hasPremultipliedAlpha(); }
    // Bits per pixel of the format.
    int getBitsPerPixel() const { return 32; }

    // The pixels (empty once released or discarded).
    const Image& getImage() const { return image_; }
    // Frees the pixels while the GL texture stays; a later context could not upload them again.
    void discardPixels() { image_.releasePixels(); }

    // The GL texture name; 0 until uploaded and after release.
    unsigned getGLName() const { return glName_; }
    // The renderer records the name it uploaded the pixels to, and the serial of its GL context.
    void setGLName(unsigned name, std::uint64_t contextSerial = 0) {
        glName_ = name;
        glContextSerial_ = contextSerial;
    }
    // The serial of the GL context the name belongs to.
    std::uint64_t getGLContextSerial() const { return glContextSerial_; }
    // Frees the GL texture and the pixels now; the texture draws nothing from then on.
    void releaseGLTexture();
    bool isGLReleased() const { return released_; }
    // True while there is something to draw: not released and holding pixels or a GL name.
    bool isDrawable() const { return !released_ && (glName_ != 0 || !image_.getData().empty()); }

    // The file the picture came from (empty for pictures made in memory).
    const std::string& getPath() const { return path_; }
    void setPath(const std::string& path) { path_ = path; }

    // The memory the pixels take on the GPU, in bytes.
    std::size_t getMemoryBytes() const;

    // The renderer's way to delete GL names on release and destruction; it receives only the
    // names of its own context (`contextSerial`). An empty function stops all deletion.
    static void setGLNameReleaser(GLNameReleaser releaser, std::uint64_t contextSerial = 0);
    // The context serial the installed releaser serves.
    static std::uint64_t getGLNameReleaserSerial();

    ~Texture() override;

protected:
    Texture() = default;

private:
    void releaseName();

    Image image_;
    unsigned glName_ = 0;
    std::uint64_t glContextSerial_ = 0;
    std::uint64_t revision_ = 0;
    bool released_ = false;
    std::string path_;
};

}  // namespace engine
