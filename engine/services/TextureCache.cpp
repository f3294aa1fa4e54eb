#include "engine/services/TextureCache.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

namespace {

// The signature, then the IHDR chunk's length, type, width and height: all a size needs.
constexpr std::size_t kPngHeaderSize = 24;
// Rows a file's picture is decoded in on its way to its GL copy.
constexpr int kBandRows = 64;

// A PNG's size from its header: the signature, then the IHDR chunk with width and height.
bool pngSize(std::string_view data, int& wide, int& high)
{
    static const char kSignature[8] = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1a', '\n'};
    if (data.size() < kPngHeaderSize || data.substr(0, 8) != std::string_view(kSignature, 8) ||
        data.substr(12, 4) != "IHDR")
        return false;
    auto word = [&data](std::size_t at) {
        auto byte = [&data](std::size_t i) { return std::uint32_t{static_cast<unsigned char>(data[i])}; };
        return (byte(at) << 24) | (byte(at + 1) << 16) | (byte(at + 2) << 8) | byte(at + 3);
    };
    const std::uint32_t w = word(16), h = word(20);
    // What the decoder refuses makes no texture either, so that a sheet's sizes cannot
    // overflow and no texture is made that could never be drawn.
    constexpr auto kLargest = static_cast<std::uint32_t>(Image::kMaxSide);
    if (w == 0 || h == 0 || w > kLargest || h > kLargest) return false;
    wide = static_cast<int>(w);
    high = static_cast<int>(h);
    return true;
}

// A picture file's size from its header alone.
bool pngFileSize(const std::string& path, int& wide, int& high)
{
    const auto header = FileUtils::readResolvedStart(path, kPngHeaderSize);
    return header && pngSize(*header, wide, high);
}

// The rows a band of a picture `wide` pixels across has inside `box` (its rows counted from the
// band's top).
void copyBox(const std::uint8_t* rgba, int wide, const PixelBox& box, std::vector<std::uint8_t>& out)
{
    out.resize(box.byteSize());
    const std::size_t rowBytes = static_cast<std::size_t>(box.wide) * 4;
    for (int row = 0; row < box.high; ++row) {
        const std::size_t from =
            (static_cast<std::size_t>(box.y + row) * static_cast<std::size_t>(wide) + static_cast<std::size_t>(box.x)) *
            4;
        std::copy_n(rgba + from, rowBytes, &out[static_cast<std::size_t>(row) * rowBytes]);
    }
}

} // namespace

TextureCache* TextureCache::getInstance() { return &Services::shared().textures(); }

// Read without getData's reporting: the sources made from these paths also run on the album's
// worker thread, and a file gone since it was resolved is the caller's to report.
bool TextureCache::decodeFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    const auto data = FileUtils::readResolved(path);
    if (!data) return false;
    Image image;
    if (!image.initWithPngData(data->data(), data->size(), path)) return false;
    width = image.getWidth();
    height = image.getHeight();
    rgba = image.takePixels();
    return true;
}

Texture::Source TextureCache::fileSource(const std::string& path, int wide, int high)
{
    return [path, wide, high](const PixelBox& box, const Texture::BandSink& sink) {
        const auto data = FileUtils::readResolved(path);
        if (!data) return false;
        std::vector<std::uint8_t> part;
        const Image::Bands bands{[&](int width, int height) {
                                     if (width == wide && height == high) return true;
                                     log("TextureCache: %s is %dx%d now, not %dx%d; it cannot be decoded again",
                                         path.c_str(), width, height, wide, high);
                                     return false;
                                 },
                                 [&](int top, int rows, const std::uint8_t* rgba) {
                                     const int first = std::max(top, box.y);
                                     const int last = std::min(top + rows, box.y + box.high);
                                     if (first < last) {
                                         const PixelBox inBand{box.x, first - top, box.wide, last - first};
                                         const std::uint8_t* from = rgba;
                                         if (box.wide != wide || box.x != 0 || inBand.y != 0) {
                                             copyBox(rgba, wide, inBand, part);
                                             from = part.data();
                                         }
                                         sink(first - box.y, last - first, from);
                                     }
                                     return last < box.y + box.high;
                                 }};
        return Image::decodePngInBands(reinterpret_cast<const unsigned char*>(data->data()), data->size(), path,
                                       kBandRows, bands);
    };
}

Texture* TextureCache::addImage(const std::string& name)
{
    if (auto known = names_.find(name); known != names_.end()) return known->second;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        FileUtils::getInstance()->getData(name); // logs and raises the missing-file popup
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end()) {
        names_.emplace(name, found->second.get());
        return found->second.get();
    }

    // Only the header now: the pixels are decoded when first uploaded, so that a scene's pictures
    // never wait in memory beside the GL copies of the scene it replaces.
    int width = 0, height = 0;
    if (!pngFileSize(path, width, height)) {
        log("TextureCache: no texture for %s: it is no PNG picture", name.c_str());
        return nullptr;
    }
    Texture* texture = Texture::createFromSource(width, height, fileSource(path, width, height), name);
    if (!texture) return nullptr;
    textures_.emplace(path, texture);
    names_.emplace(name, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const
{
    if (auto known = names_.find(name); known != names_.end()) return known->second;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    auto found = textures_.find(path.empty() ? name : path);
    return found == textures_.end() ? nullptr : found->second.get();
}

std::vector<SpriteSheet::Entry> TextureCache::measureSheet(const std::vector<std::string>& paths,
                                                           const std::vector<std::string>& names)
{
    std::vector<SpriteSheet::Entry> entries(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        entries[i].name = names[i];
        if (paths[i].empty()) continue;
        // Only the header: the pictures are read whole once, when the sheet is painted.
        if (!pngFileSize(paths[i], entries[i].wide, entries[i].high)) {
            log("TextureCache: %s is no PNG picture; the sheet leaves it out", names[i].c_str());
            entries[i].wide = entries[i].high = 0;
        }
    }
    return entries;
}

void TextureCache::paintSheet(const std::vector<std::string>& paths, const std::vector<Rect>& places,
                              const PixelBox& box, std::vector<std::uint8_t>& rgba)
{
    rgba.assign(box.byteSize(), 0);
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (places[i].size.width <= 0) continue;
        if (!SpriteSheet::footprint(places[i]).overlaps(box)) continue;
        // A band of rows at a time, straight into its place: the picture is never whole here.
        const Rect& place = places[i];
        const int wide = static_cast<int>(place.size.width), high = static_cast<int>(place.size.height);
        const auto data = FileUtils::readResolved(paths[i]);
        const Image::Bands bands{[wide, high](int w, int h) { return w == wide && h == high; },
                                 [&](int first, int count, const std::uint8_t* rows) {
                                     SpriteSheet::blit(rows, first, count, place, box, rgba);
                                     // Past the box's last row nothing more is wanted.
                                     return static_cast<int>(place.origin.y) + first + count < box.y + box.high;
                                 }};
        if (!data || !Image::decodePngInBands(reinterpret_cast<const unsigned char*>(data->data()), data->size(),
                                              paths[i], kBandRows, bands))
            log("TextureCache: %s did not decode as its header said; its frame stays blank", paths[i].c_str());
    }
}

SpriteSheet* TextureCache::addSpriteSheet(const std::string& sheet, const std::vector<std::string>& files)
{
    if (auto found = sheets_.find(sheet); found != sheets_.end()) return found->second.get();
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        paths.push_back(FileUtils::getInstance()->fullPathForFilename(file));
        if (paths.back().empty()) FileUtils::getInstance()->getData(file); // logs and raises the popup
    }
    const std::vector<SpriteSheet::Entry> entries = measureSheet(paths, files);
    int wide = 0, high = 0;
    std::vector<Rect> places;
    if (!SpriteSheet::layout(entries, wide, high, places)) {
        log("TextureCache: not one picture for the sheet %s", sheet.c_str());
        return nullptr;
    }
    // Painted when first uploaded, into the same places each time: a picture that changed its
    // size since would land on its neighbours, so that gives no pixels at all.
    // A shelf at a time: no picture straddles two.
    const std::vector<PixelBox> shelves = SpriteSheet::shelves(places, wide, high);
    Texture* texture = Texture::createFromSource(
        wide, high,
        [paths, files, entries, places, shelves](const PixelBox& box, const Texture::BandSink& sink) {
            const std::vector<SpriteSheet::Entry> now = measureSheet(paths, files);
            for (std::size_t i = 0; i < now.size(); ++i) {
                if (now[i].wide != entries[i].wide || now[i].high != entries[i].high) {
                    log("TextureCache: %s changed its size; the sheet cannot be painted again", files[i].c_str());
                    return false;
                }
            }
            std::vector<std::uint8_t> pixels;
            for (const PixelBox& shelf : shelves) {
                const int first = std::max(shelf.y, box.y), last = std::min(shelf.y + shelf.high, box.y + box.high);
                if (first >= last) continue;
                paintSheet(paths, places, PixelBox{box.x, first, box.wide, last - first}, pixels);
                // Handed on as a file's picture is, so that no band is bigger than a file's.
                const std::size_t rowBytes = static_cast<std::size_t>(box.wide) * 4;
                for (int top = first; top < last; top += kBandRows)
                    sink(top - box.y, std::min(kBandRows, last - top),
                         pixels.data() + static_cast<std::size_t>(top - first) * rowBytes);
            }
            return true;
        },
        sheet);
    SpriteSheet* made = SpriteSheet::create(texture, entries, places);
    if (!made) return nullptr;
    sheets_.emplace(sheet, made);
    return made;
}

void TextureCache::declareSpriteSheet(const std::string& sheet, const std::vector<std::string>& files)
{
    std::vector<std::string>& held = declared_[sheet];
    for (const std::string& file : files) {
        if (std::find(held.begin(), held.end(), file) != held.end()) continue;
        places_.emplace(file, Place{sheet, held.size()});
        held.push_back(file);
    }
}

SpriteFrame* TextureCache::frameAt(const Place& place)
{
    SpriteSheet* sheet = addSpriteSheet(place.sheet, declared_[place.sheet]);
    return sheet ? sheet->getFrame(place.index) : nullptr;
}

SpriteFrame* TextureCache::getSpriteFrame(const std::string& name)
{
    auto place = places_.find(name);
    return place == places_.end() ? nullptr : frameAt(place->second);
}

SpriteFrame* TextureCache::getSpriteFrameBeside(const std::string& name, const std::string& neighbour)
{
    if (auto near = places_.find(neighbour); near != places_.end()) {
        const std::vector<std::string>& held = declared_[near->second.sheet];
        const auto found = std::find(held.begin(), held.end(), name);
        if (found != held.end())
            return frameAt(Place{near->second.sheet, static_cast<std::size_t>(found - held.begin())});
    }
    return getSpriteFrame(name);
}

Texture* TextureCache::getPicture(const std::string& name)
{
    if (SpriteFrame* frame = getSpriteFrame(name)) return frame->getTexture();
    return addImage(name);
}

void TextureCache::reloadAllTextures()
{
    for (auto& [path, texture] : textures_) {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
        if (decodeFile(path, width, height, rgba)) {
            texture->setPixels(width, height, std::move(rgba));
        } else {
            log("TextureCache: cannot reload %s; keeping the pixels it had", path.c_str());
        }
    }
}

void TextureCache::removeAllTextures()
{
    names_.clear();
    textures_.clear();
    sheets_.clear();
    declared_.clear();
    places_.clear();
}

void TextureCache::forgetNamesOf(const Texture* texture)
{
    for (auto it = names_.begin(); it != names_.end();) {
        if (it->second == texture) {
            it = names_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            forgetNamesOf(it->second.get());
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = sheets_.begin(); it != sheets_.end();) {
        if (it->second->isUnused()) {
            it = sheets_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
