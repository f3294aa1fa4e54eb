#pragma once

#include "engine/base/RefPtr.h"
#include "engine/nodes/Node.h"
#include "engine/render/Texture.h"
#include "engine/services/FontCache.h"

#include <string>

namespace engine {

// Text in a TrueType font, drawn as one picture. The glyphs are rasterised at the content scale
// factor, so the text stays crisp while its content size (in points) follows the font size.
// Without a box the label is as large as its text; with one the text wraps inside it and is
// aligned there. Tint and opacity apply to the glyphs. Placed by its centre.
class Label : public ColoredNode {
public:
    // `font`: an asset path ("Fonts/GROBOLD.ttf") or a font name ("Arial").
    static Label* create(const std::string& text, const std::string& font, float fontSize);
    static Label* create(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                         TextHAlignment hAlign, TextVAlignment vAlign = TextVAlignment::Top);
    bool initWithText(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                      TextHAlignment hAlign, TextVAlignment vAlign);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    // Null while the text is empty or no font could be found.
    Texture* getTexture() const { return texture_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;

private:
    void render();

    std::string text_;
    std::string fontPath_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    RefPtr<Texture> texture_;
};

} // namespace engine
