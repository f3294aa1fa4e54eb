#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// How a block of text is laid out, in pixels.
struct TextLayout {
    float pixelSize = 12;
    // 0: the block is as wide as its longest line and nothing wraps.
    int boxWidth = 0;
    // 0: the block is as high as its lines.
    int boxHeight = 0;
    TextHAlignment hAlign = TextHAlignment::Left;
    TextVAlignment vAlign = TextVAlignment::Top;
};

// White straight-alpha RGBA whose alpha is the glyph coverage, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// TrueType fonts through FreeType: finds font files by asset path or by name, keeps each face
// open once and rasterises text blocks with line breaks, word wrap and alignment.
class FontCache {
public:
    static FontCache* getInstance();
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;
    FontCache(FontCache&&) noexcept;
    FontCache& operator=(FontCache&&) noexcept;

    // The file for a font: an asset path ("Fonts/GROBOLD.ttf"), an absolute path, or a font
    // name ("Arial") that maps to a bundled free font. A missing font falls back, with a log
    // line, to any bundled font; "" when there is none at all.
    std::string resolveFont(const std::string& font);
    // Nothing for an empty text or a font FreeType cannot open.
    std::optional<TextBitmap> render(const std::string& fontPath, const std::string& utf8, const TextLayout& layout);

private:
    friend class Services;
    FontCache();
    struct Library;
    struct Face;
    Face* faceFor(const std::string& path);

    std::unique_ptr<Library> library_;
    std::map<std::string, std::unique_ptr<Face>> faces_;
    std::map<std::string, std::string> resolved_;
};

} // namespace engine
