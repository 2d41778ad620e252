#include "foundation/GrayFunctions.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/gfx/Image.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteFrame.h"
#include "engine/gfx/Texture.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/NineSliceSprite.h"
#include "engine/ui/WidgetButton.h"
#include "engine/ui/WidgetImageView.h"

using engine::Sprite;

namespace {

// The tinted texture sample as luminance, its alpha kept.
const char* const grayFragmentShader = R"(
precision mediump float;
varying lowp vec4 v_colour;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main() {
    vec4 colour = v_colour * texture2D(u_texture, v_texCoord);
    float grey = 0.299 * colour.r + 0.587 * colour.g + 0.114 * colour.b;
    gl_FragColor = vec4(grey, grey, grey, colour.a);
}
)";

Sprite* spriteInside(const engine::NineSliceSprite* renderer) { return renderer ? renderer->getSprite() : nullptr; }

// The sprite whose program decides how the node draws, or null when there is none.
Sprite* grayTarget(engine::Node* node) {
    if (auto* button = dynamic_cast<engine::WidgetButton*>(node)) return spriteInside(button->getCurrentRenderer());
    if (auto* image = dynamic_cast<engine::WidgetImageView*>(node)) return spriteInside(image->getRenderer());
    return dynamic_cast<Sprite*>(node);
}

// The picture with every pixel's colour channels replaced by its grey value.
engine::Image grayCopy(const engine::Image& picture) {
    std::vector<std::uint8_t> pixels = picture.getData();
    for (std::size_t at = 0; at + 3 < pixels.size(); at += 4) {
        const double grey = 0.1 * pixels[at] + 0.6 * pixels[at + 1] + 0.3 * pixels[at + 2];
        const auto value = static_cast<std::uint8_t>(grey);
        pixels[at] = pixels[at + 1] = pixels[at + 2] = value;
    }
    engine::Image gray;
    gray.initWithRgbaData(std::move(pixels), picture.getWidth(), picture.getHeight(), picture.hasPremultipliedAlpha());
    return gray;
}

// What the sprite shows now, drawn upright into a picture of its content size; an empty picture
// when the sprite shows nothing of any size.
engine::Image pictureOf(Sprite* sprite) {
    const int width = static_cast<int>(std::lround(sprite->getContentSize().width));
    const int height = static_cast<int>(std::lround(sprite->getContentSize().height));
    engine::RenderTexture* canvas = engine::RenderTexture::create(width, height);
    Sprite* copy = Sprite::createWithSpriteFrame(sprite->getSpriteFrame());
    if (!canvas || !copy) return engine::Image();
    copy->setPosition(width / 2.0f, height / 2.0f);
    canvas->beginWithClear(0, 0, 0, 0);
    canvas->drawNode(copy);
    canvas->end();
    // Runs the queued drawing first, so the picture holds it.
    return canvas->newImage();
}

}  // namespace

void graySp(engine::Node* node) {
    Sprite* target = grayTarget(node);
    if (!target) return;
    engine::GlProgram* program = engine::GlProgram::createWithSource(
        engine::builtin_shaders::positionTextureColourNoMvpVertex, grayFragmentShader);
    target->setProgramState(engine::ProgramState::create(program));
}

void removeGray(engine::Node* node) {
    // No program state of its own means the engine's standard sprite program.
    if (Sprite* target = grayTarget(node)) target->setProgramState(nullptr);
}

void graySp2(Sprite* sprite) {
    if (!sprite) return;
    const engine::Image picture = pictureOf(sprite);
    if (!picture.isValid()) return;
    engine::Texture* texture = engine::Texture::createWithImage(grayCopy(picture));
    if (!texture) return;
    const engine::Rect whole(0, 0, static_cast<float>(texture->getPixelsWide()),
                             static_cast<float>(texture->getPixelsHigh()));
    sprite->setSpriteFrame(engine::SpriteFrame::createWithTexture(texture, whole));
}
