#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefCounted.h"
#include "engine/gfx/Image.h"

namespace engine {

// A picture ready to draw: its sizes, its pixels until the renderer uploads them, and the GL
// texture name the renderer gives it.
//
// Sizes are known without any GL: one pixel is one design point. The GL name stays 0 until a
// renderer uploads the pixels (`setGLName`). `releaseGLTexture` frees the graphics memory and
// the pixels at once, even while sprites still refer to the texture; the texture then keeps
// its sizes (so layouts stay right) but draws nothing, and the renderer never uploads it again.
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

    // The pixels waiting for upload (empty once released or discarded after upload).
    const Image& getImage() const { return image_; }
    // Lets the renderer free the pixels once they are on the GPU.
    void discardPixels() { image_.releasePixels(); }

    // The GL texture name; 0 until uploaded and after release.
    unsigned getGLName() const { return glName_; }
    // The renderer records the name it uploaded the pixels to.
    void setGLName(unsigned name) { glName_ = name; }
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

    // The renderer's way to delete GL names on release and destruction.
    static void setGLNameReleaser(GLNameReleaser releaser);

    ~Texture() override;

protected:
    Texture() = default;

private:
    void releaseName();

    Image image_;
    unsigned glName_ = 0;
    bool released_ = false;
    std::string path_;
};

}  // namespace engine
