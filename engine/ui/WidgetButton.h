#pragma once

#include <string>

#include "engine/base/RefCounted.h"
#include "engine/ui/TouchWidget.h"

namespace engine {

class NineSliceSprite;

// A button of three pictures: normal, pressed and disabled, each from a file or a frame.
//
// The pictures are drawn by three nine-slice renderers, children of the button centred in it,
// that callers may reach (to give them another program, for instance); only the one for the
// current look is visible. The button is as large as its normal picture, and the pressed and
// disabled pictures are scaled to that size. A look without a picture of its own (a name that
// is empty or cannot be found) shows the normal picture instead. Touch handling is the
// widget's (see `TouchWidget`): pressed while a claimed touch is inside, disabled when disabled.
class WidgetButton : public TouchWidget {
public:
    // A button without pictures.
    static WidgetButton* create();
    // A button of the given pictures; empty names leave those looks without a picture.
    static WidgetButton* create(const std::string& normal, const std::string& pressed = std::string(),
                                const std::string& disabled = std::string(), TextureType type = TextureType::LocalFile);

    // Makes the three renderers, without pictures.
    bool init() override;

    // Loads the three pictures; empty names leave those looks without a picture.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureType type = TextureType::LocalFile);
    // Each returns false when the picture cannot be found (the look is then without a picture).
    bool loadTextureNormal(const std::string& name, TextureType type = TextureType::LocalFile);
    bool loadTexturePressed(const std::string& name, TextureType type = TextureType::LocalFile);
    bool loadTextureDisabled(const std::string& name, TextureType type = TextureType::LocalFile);

    // The renderers of the three looks; never null.
    NineSliceSprite* getRendererNormal() const { return normal_.get(); }
    NineSliceSprite* getRendererPressed() const { return pressed_.get(); }
    NineSliceSprite* getRendererDisabled() const { return disabled_.get(); }
    // The renderer visible now.
    NineSliceSprite* getCurrentRenderer() const;

    // Resizes the button; the pictures are scaled to the new size.
    void setContentSize(const Size& size) override;

    std::string typeName() const override { return "WidgetButton"; }

    ~WidgetButton() override;

protected:
    WidgetButton();
    void onLookChanged() override;

private:
    bool loadInto(NineSliceSprite* renderer, const std::string& name, TextureType type);
    void layoutRenderers();

    Retained<NineSliceSprite> normal_;
    Retained<NineSliceSprite> pressed_;
    Retained<NineSliceSprite> disabled_;
};

}  // namespace engine
