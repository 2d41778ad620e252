#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/ui/TouchWidget.h"

namespace engine {

class NineSliceSprite;

// A picture from a file or a frame, drawn by a nine-slice renderer that callers may reach; the
// view is as large as its picture.
//
// Touches are off by default, so a picture laid over a button never steals its taps; with
// `setTouchEnabled(true)` the view claims, swallows and reports touches as every widget does
// (see `TouchWidget`).
class WidgetImageView : public TouchWidget {
public:
    // A view without a picture.
    static WidgetImageView* create();
    // A view of the picture; without a picture (and with a log line) when it cannot be found.
    static WidgetImageView* create(const std::string& name, TextureType type = TextureType::LocalFile);

    // Makes the renderer, without a picture, and switches touches off.
    bool init() override;

    // Shows a picture; false when it cannot be found (the view is then empty, of size 0).
    bool loadTexture(const std::string& name, TextureType type = TextureType::LocalFile);

    // The renderer of the picture; never null.
    NineSliceSprite* getRenderer() const { return renderer_.get(); }

    // Resizes the view; the picture is scaled to the new size.
    void setContentSize(const Size& size) override;

    std::string typeName() const override { return "WidgetImageView"; }

    ~WidgetImageView() override;

protected:
    WidgetImageView();

private:
    void layoutRenderer();

    Retained<NineSliceSprite> renderer_;
};

}  // namespace engine
