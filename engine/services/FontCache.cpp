/*
 * Finds fonts and draws UTF-8 text into RGBA bitmaps with FreeType. resolveFont turns a font name
 * into a path, and render takes that path, gets the open face from faceFor, splits and wraps the
 * text, measures the lines, then draws them glyph by glyph. Faces are cached by path and shared by
 * all text sizes, so render sets the size before it measures anything. Widths and pen positions
 * are kept in FreeType's 26.6 units, 64 to a pixel, and become whole pixels only for layout and
 * drawing.
 */
#include "engine/services/FontCache.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

constexpr const char* kDefaultFont = "Fonts/LiberationSans-Regular.ttf";

// Font names the game asks for, mapped to the free fonts that ship with it.
struct FontAlias {
    const char* name;
    const char* file;
};
constexpr FontAlias kFontAliases[] = {
    {"Arial", "Fonts/LiberationSans-Regular.ttf"},       {"Helvetica", "Fonts/LiberationSans-Regular.ttf"},
    {"Arial-BoldMT", "Fonts/LiberationSans-Bold.ttf"},   {"Times New Roman", "Fonts/LiberationSerif-Regular.ttf"},
    {"Courier New", "Fonts/LiberationMono-Regular.ttf"},
};

bool hasFontExtension(const std::string& name)
{
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == "ttf" || ext == "otf" || ext == "ttc";
}

std::string assetNameFor(const std::string& font)
{
    if (font.find('/') != std::string::npos || hasFontExtension(font)) return font;
    for (const FontAlias& alias : kFontAliases)
        if (font == alias.name) return alias.file;
    return kDefaultFont;
}

// The first font file in the asset directory's Fonts/ folder, in name order.
std::string anyBundledFont()
{
    const FileUtils& files = *FileUtils::getInstance();
    // Position 6 is just past "Fonts/", so a further slash means a subfolder and the file is
    // passed over.
    for (const std::string& name : files.listAssetFiles("Fonts"))
        if (name.find('/', 6) == std::string::npos && hasFontExtension(name)) return files.getAssetDirectory() + name;
    return {};
}

// UTF-8 to code points; a malformed sequence becomes U+FFFD and decoding goes on after it.
std::u32string decodeUtf8(const std::string& text)
{
    std::u32string out;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the number of bytes that follow, or -1 for a byte that
        // cannot start a sequence. For E2 82 AC, extra is 2 and cp grows from 0x2 to 0x82 to
        // 0x20AC.
        int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
        char32_t cp = extra == 0 ? lead : extra == 1 ? (lead & 0x1F) : extra == 2 ? (lead & 0x0F) : (lead & 0x07);
        bool valid = extra >= 0 && i + static_cast<std::size_t>(extra) < text.size();
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            valid = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr char32_t kLowest[] = {0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms, surrogates and values past U+10FFFF; C0 80, for one, decodes to
        // 0, below the two-byte minimum of 0x80. valid is tested first because extra may be -1,
        // which must not index kLowest.
        if (valid && (cp < kLowest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) valid = false;
        if (!valid) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so a good character right after a broken lead byte is
            // kept.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

} // namespace

struct FontCache::Library {
    FT_Library handle = nullptr;
    Library()
    {
        if (FT_Init_FreeType(&handle) != 0) {
            log("FontCache: FreeType does not start; no text will show");
            handle = nullptr;
        }
    }
    ~Library()
    {
        if (handle) FT_Done_FreeType(handle);
    }
};

// One open font file. All measuring and drawing happens at the size last set.
struct FontCache::Face {
    // FreeType reads the font from these for as long as the face is open.
    std::vector<unsigned char> bytes;
    FT_Face handle = nullptr;
    ~Face()
    {
        if (handle) FT_Done_Face(handle);
    }

    bool setPixelSize(float pixels)
    {
        // At 72 dpi a point is a pixel, so 12 pixels become 768 units of 1/64. Sizes below 1 are
        // raised to 1.
        const auto size26_6 = static_cast<FT_F26Dot6>(std::lround(std::max(1.0f, pixels) * 64));
        return FT_Set_Char_Size(handle, 0, size26_6, 72, 72) == 0;
    }
    int ascender() const { return static_cast<int>(std::ceil(handle->size->metrics.ascender / 64.0)); }
    int lineHeight() const { return static_cast<int>(std::ceil(handle->size->metrics.height / 64.0)); }

    FT_UInt glyphIndex(char32_t c) const { return FT_Get_Char_Index(handle, c); }
    long kerning(FT_UInt left, FT_UInt right) const
    {
        // Index 0 stands for the start of a line or a character the font lacks, and neither is
        // kerned.
        if (!left || !right || !FT_HAS_KERNING(handle)) return 0;
        FT_Vector delta{};
        FT_Get_Kerning(handle, left, right, FT_KERNING_DEFAULT, &delta);
        return delta.x;
    }
    // In 26.6 units.
    long advance(FT_UInt glyph) const
    {
        // A glyph that does not load has no width; render skips it without adding an advance to
        // the pen, so both agree.
        if (FT_Load_Glyph(handle, glyph, FT_LOAD_DEFAULT) != 0) return 0;
        return handle->glyph->advance.x;
    }
    long measure(const std::u32string& line) const
    {
        long width = 0;
        FT_UInt previous = 0;
        for (char32_t c : line) {
            const FT_UInt glyph = glyphIndex(c);
            width += kerning(previous, glyph) + advance(glyph);
            previous = glyph;
        }
        return width;
    }
};

FontCache* FontCache::getInstance() { return &Services::shared().fonts(); }

FontCache::FontCache() : library_(std::make_unique<Library>()) {}

// Defaulted here because unique_ptr needs the full Library and Face types to delete them. Members
// are destroyed in reverse order, so the faces close before the library they belong to.
FontCache::~FontCache() = default;
FontCache::FontCache(FontCache&&) noexcept = default;
FontCache& FontCache::operator=(FontCache&&) noexcept = default;

std::string FontCache::resolveFont(const std::string& font)
{
    if (auto it = resolved_.find(font); it != resolved_.end()) return it->second;
    FileUtils& files = *FileUtils::getInstance();
    std::string path = files.fullPathForFilename(assetNameFor(font));
    if (path.empty()) {
        path = files.fullPathForFilename(kDefaultFont);
        if (path.empty()) path = anyBundledFont();
        if (path.empty()) {
            log("Label: font %s not found and no bundled font exists; the text stays empty", font.c_str());
        } else {
            log("Label: font %s not found; using %s", font.c_str(), path.c_str());
        }
    }
    // Fallbacks and empty results are remembered too, so a missing font is logged once per name
    // and is not looked for again.
    resolved_[font] = path;
    return path;
}

FontCache::Face* FontCache::faceFor(const std::string& path)
{
    // The map holds pointers, so a Face stays at one address while other faces are added. A font
    // that fails to open is not stored, so the next call tries and logs it again.
    if (auto it = faces_.find(path); it != faces_.end()) return it->second.get();
    if (!library_->handle || path.empty()) return nullptr;
    auto face = std::make_unique<Face>();
    // From memory, so a font inside the app package opens as one in a folder does.
    face->bytes = FileUtils::readResolved(path).value_or(std::vector<unsigned char>());
    if (face->bytes.empty() || FT_New_Memory_Face(library_->handle, face->bytes.data(),
                                                  static_cast<FT_Long>(face->bytes.size()), 0, &face->handle) != 0) {
        // Keeps ~Face from closing a face that was never opened.
        face->handle = nullptr;
        log("FontCache: cannot read the font %s", path.c_str());
        return nullptr;
    }
    if (!face->handle->charmap) FT_Select_Charmap(face->handle, FT_ENCODING_UNICODE);
    return (faces_[path] = std::move(face)).get();
}

namespace {

// Greedy word wrap: a line breaks at its last space that fits, or inside a word longer than
// the box. Spaces at a break are dropped.
template <typename Measure>
void wrapParagraph(const std::u32string& paragraph, long box, Measure&& measure, std::vector<std::u32string>& lines)
{
    std::size_t start = 0;
    do {
        std::size_t end = start;
        std::size_t lastSpace = std::u32string::npos;
        // The first character is taken whatever its width, so a box narrower than one glyph still
        // makes progress. With glyphs 10 wide and a box of 40, "aa bb cc" takes "aa b", goes back
        // to the space at 2 and yields "aa", then "bb" and "cc".
        while (end < paragraph.size() && (end == start || measure(paragraph.substr(start, end + 1 - start)) <= box)) {
            if (paragraph[end] == U' ') lastSpace = end;
            ++end;
        }
        std::size_t next = end;
        if (end < paragraph.size()) {
            if (paragraph[end] == U' ') {
                next = end + 1;
            } else if (lastSpace != std::u32string::npos && lastSpace > start) {
                // A space at the very start of the line is no break point, since the line would
                // come out empty.
                end = lastSpace;
                next = lastSpace + 1;
            }
        }
        std::u32string line = paragraph.substr(start, end - start);
        while (!line.empty() && line.back() == U' ') line.pop_back();
        lines.push_back(std::move(line));
        start = next;
        while (start < paragraph.size() && start > 0 && paragraph[start] == U' ') ++start;
    } while (start < paragraph.size());
}

// Negative when the text is larger than the room: 120 used of 100 gives -10 centred and -20 at the
// right. render clips what falls outside.
int alignOffset(TextHAlignment align, int room, int used)
{
    switch (align) {
    case TextHAlignment::Left: return 0;
    case TextHAlignment::Center: return (room - used) / 2;
    case TextHAlignment::Right: return room - used;
    }
    return 0;
}

int alignOffset(TextVAlignment align, int room, int used)
{
    switch (align) {
    case TextVAlignment::Top: return 0;
    case TextVAlignment::Center: return (room - used) / 2;
    case TextVAlignment::Bottom: return room - used;
    }
    return 0;
}

} // namespace

std::optional<TextBitmap> FontCache::render(const std::string& fontPath, const std::string& utf8,
                                            const TextLayout& layout)
{
    Face* face = faceFor(fontPath);
    if (!face || utf8.empty() || !face->setPixelSize(layout.pixelSize)) return std::nullopt;

    std::u32string text = decodeUtf8(utf8);
    std::replace(text.begin(), text.end(), U'\t', U' ');
    // With the carriage return gone, a CR LF pair counts as one line break and leaves no stray
    // glyph.
    text.erase(std::remove(text.begin(), text.end(), U'\r'), text.end());

    const long box26_6 = static_cast<long>(layout.boxWidth) * 64;
    auto measure = [face](const std::u32string& line) { return face->measure(line); };
    std::vector<std::u32string> lines;
    // A line feed at the end of the text yields a last empty line, which counts towards the
    // height.
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        const std::u32string paragraph = text.substr(start, end - start);
        if (layout.boxWidth > 0 && !paragraph.empty()) {
            wrapParagraph(paragraph, box26_6, measure, lines);
        } else {
            lines.push_back(paragraph);
        }
        if (end >= text.size()) break;
        start = end + 1;
    }

    std::vector<int> widths;
    int widest = 0;
    for (const auto& line : lines) {
        widths.push_back(static_cast<int>(std::ceil(measure(line) / 64.0)));
        widest = std::max(widest, widths.back());
    }
    const int lineHeight = face->lineHeight();
    const int textHeight = lineHeight * static_cast<int>(lines.size());
    TextBitmap bitmap;
    bitmap.width = layout.boxWidth > 0 ? layout.boxWidth : std::max(1, widest);
    bitmap.height = layout.boxHeight > 0 ? layout.boxHeight : std::max(1, textHeight);
    bitmap.rgba.assign(static_cast<std::size_t>(bitmap.width) * static_cast<std::size_t>(bitmap.height) * 4, 0);
    // Clear pixels are white as well, so scaling the bitmap does not mix dark colour into glyph
    // edges.
    for (std::size_t i = 0; i < bitmap.rgba.size(); i += 4)
        bitmap.rgba[i] = bitmap.rgba[i + 1] = bitmap.rgba[i + 2] = 255;

    const int top = alignOffset(layout.vAlign, bitmap.height, textHeight);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int baseline = top + static_cast<int>(i) * lineHeight + face->ascender();
        long pen = static_cast<long>(alignOffset(layout.hAlign, bitmap.width, widths[i])) * 64;
        FT_UInt previous = 0;
        for (char32_t c : lines[i]) {
            const FT_UInt glyph = face->glyphIndex(c);
            pen += face->kerning(previous, glyph);
            previous = glyph;
            if (FT_Load_Glyph(face->handle, glyph, FT_LOAD_RENDER) != 0) continue;
            const FT_GlyphSlot slot = face->handle->glyph;
            const FT_Bitmap& source = slot->bitmap;
            // The fraction of the pen is dropped only for placing, not from pen itself, so
            // rounding does not add up along the line. bitmap_top counts upwards from the baseline
            // while rows count down, hence the subtraction: baseline 20 and top 9 start at row 11.
            const int x0 = static_cast<int>(pen / 64) + slot->bitmap_left;
            const int y0 = baseline - slot->bitmap_top;
            // Moved before the format check, so a loaded glyph that is not drawn still takes its
            // space.
            pen += slot->advance.x;
            if (source.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
            for (unsigned row = 0; row < source.rows; ++row) {
                const int y = y0 + static_cast<int>(row);
                if (y < 0 || y >= bitmap.height) continue;
                const unsigned char* from = source.buffer + static_cast<long>(row) * source.pitch;
                for (unsigned col = 0; col < source.width; ++col) {
                    const int x = x0 + static_cast<int>(col);
                    if (x < 0 || x >= bitmap.width) continue;
                    std::uint8_t& alpha = bitmap.rgba[(static_cast<std::size_t>(y) * bitmap.width + x) * 4 + 3];
                    // Neighbouring glyph boxes can overlap; the larger coverage wins, so a later
                    // glyph's empty corner does not erase an earlier one.
                    alpha = std::max(alpha, from[col]);
                }
            }
        }
    }
    return bitmap;
}

} // namespace engine
