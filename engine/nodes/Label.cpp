/*
 * Turns a string into one texture through the font cache and draws it as a single quad. Creation
 * and setString both go through render, which rasterises in pixels and then sets the content size
 * in points. Drawing only reads the finished texture and that size.
 */
#include "engine/nodes/Label.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

#include <cmath>

namespace engine {

Label* Label::create(const std::string& text, const std::string& font, float fontSize)
{
    return create(text, font, fontSize, Size(), TextHAlignment::Center, TextVAlignment::Top);
}

Label* Label::create(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign)
{
    return autoreleaseIfInitialised(new Label(), [&](Label& label) {
        return label.initWithText(text, font, fontSize, dimensions, hAlign, vAlign);
    });
}

bool Label::initWithText(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign)
{
    if (!Node::init()) return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    text_ = text;
    fontPath_ = FontCache::getInstance()->resolveFont(font);
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlign_ = hAlign;
    vAlign_ = vAlign;
    render();
    return true;
}

void Label::setString(const std::string& text)
{
    // An unchanged string costs no new rasterising.
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::render()
{
    const float factor = Director::getInstance()->getContentScaleFactor();
    const float scale = factor > 0 ? factor : 1;
    const bool drawable = fontSize_ > 0 && std::isfinite(fontSize_);
    if (!drawable) log("Label: font size %g cannot be drawn; the text stays empty", static_cast<double>(fontSize_));
    TextLayout layout;
    layout.pixelSize = fontSize_ * scale;
    // The box is passed on in whole pixels: 100 points at a factor of 1.5 become 150. A negative
    // side counts as 0.
    layout.boxWidth = static_cast<int>(std::lround(std::max(0.0f, dimensions_.width) * scale));
    layout.boxHeight = static_cast<int>(std::lround(std::max(0.0f, dimensions_.height) * scale));
    layout.hAlign = hAlign_;
    layout.vAlign = vAlign_;

    // Dropped first, so that a failed render shows nothing rather than the previous text.
    texture_ = nullptr;
    if (drawable) {
        if (auto bitmap = FontCache::getInstance()->render(fontPath_, text_, layout))
            texture_ = Texture::create(bitmap->width, bitmap->height, std::move(bitmap->rgba), "label:" + text_);
    }
    // A given side overrides the measured one, even without a texture: dimensions of 200 by 0 make
    // the label 200 wide and as tall as its picture.
    const bool boxed = layout.boxWidth > 0 || layout.boxHeight > 0;
    Size size = texture_ ? texture_->getContentSize(Director::getInstance()->getContentScaleFactor()) : Size();
    if (boxed) {
        if (dimensions_.width > 0) size.width = dimensions_.width;
        if (dimensions_.height > 0) size.height = dimensions_.height;
    }
    setContentSize(size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (!texture_ || getOpacity() == 0) return;
    const Size size = getContentSize();
    const Point corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    // Corners run bottom left, bottom right, top left, top right. With y up, the bottom ones take
    // v = 1, so the v = 0 edge of the texture lands at the top of the label.
    const float uv[4][2] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        const Point p = nodeToWorld.apply(corners[i]);
        quad.corners[i] = Vertex{p.x, p.y, uv[i][0], uv[i][1], getDisplayColor()};
    }
    renderer.addQuads(texture_, BlendMode::Normal, &quad, 1);
}

} // namespace engine
