/*
 * Holds RGBA pictures whose pixels are either handed over whole or made on demand by a source
 * callback. A texture with a source starts with an empty buffer, which restorePixels() fills by
 * running the source through makePixels(). New pixels arrive in a new shared buffer, so a reader
 * that took sharePixels() keeps the old ones. setPixels() also raises the generation, which tells
 * a renderer that its uploaded copy is stale.
 */
#include "engine/render/Texture.h"

#include "engine/services/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Widens each side before multiplying: 30000 x 30000 x 4 is 3.6 billion bytes, more than a 32-bit
// int holds.
bool fits(int wide, int high, const std::vector<std::uint8_t>& rgba, const std::string& name)
{
    if (wide > 0 && high > 0 && rgba.size() == static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4)
        return true;
    log("Texture %s: %zu bytes do not make a %dx%d RGBA picture", name.c_str(), rgba.size(), wide, high);
    return false;
}

std::vector<Texture::Observer*>& observers()
{
    // Never destroyed: textures held by other statics die at exit after this would.
    static auto* list = new std::vector<Texture::Observer*>();
    return *list;
}

} // namespace

void Texture::addObserver(Observer* observer)
{
    // Registering twice adds nothing, so an observer hears of each destroyed texture once.
    if (observer && std::find(observers().begin(), observers().end(), observer) == observers().end())
        observers().push_back(observer);
}

void Texture::removeObserver(Observer* observer)
{
    auto& list = observers();
    list.erase(std::remove(list.begin(), list.end(), observer), list.end());
}

Texture* Texture::create(int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba, std::string name)
{
    if (!fits(pixelsWide, pixelsHigh, rgba, name)) return nullptr;
    auto* texture = new Texture();
    texture->width_ = pixelsWide;
    texture->height_ = pixelsHigh;
    texture->rgba_ = std::make_shared<std::vector<std::uint8_t>>(std::move(rgba));
    texture->name_ = std::move(name);
    texture->autorelease();
    return texture;
}

Texture* Texture::createFromSource(int pixelsWide, int pixelsHigh, Source source, std::string name)
{
    if (pixelsWide <= 0 || pixelsHigh <= 0 || !source) {
        log("Texture %s: no size or no source", name.c_str());
        return nullptr;
    }
    auto* texture = new Texture();
    texture->width_ = pixelsWide;
    texture->height_ = pixelsHigh;
    texture->name_ = std::move(name);
    texture->source_ = std::move(source);
    texture->autorelease();
    return texture;
}

bool Texture::makePixels(const Source& source, const PixelBox& box, std::vector<std::uint8_t>& rgba)
{
    // Sizes the buffer for the bands to land in; rows the source never hands over stay transparent
    // black.
    rgba.assign(box.byteSize(), 0);
    const std::size_t rowBytes = static_cast<std::size_t>(box.wide) * 4;
    return source(box, [&rgba, rowBytes, &box](int top, int rows, const std::uint8_t* band) {
        // A band that does not fit is dropped whole, not cut: in a box 10 rows high, 4 rows from
        // row 8 would end at 12.
        if (top < 0 || rows < 0 || top + rows > box.high) return;
        std::copy_n(band, rowBytes * static_cast<std::size_t>(rows), &rgba[rowBytes * static_cast<std::size_t>(top)]);
    });
}

// Filtering straight-alpha pixels mixes the colour of transparent texels (black, mostly) into
// every soft edge; premultiplied pixels filter cleanly.
void Texture::premultiply(std::uint8_t* rgba, std::size_t bytes)
{
    for (std::size_t i = 0; i + 3 < bytes; i += 4) {
        const unsigned alpha = rgba[i + 3];
        // Adding 127 rounds to nearest: colour 201 at alpha 128 gives 25855 / 255 = 101, where
        // plain division gives 100. At alpha 255 the colour is unchanged.
        for (std::size_t c = 0; c < 3; ++c) rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * alpha + 127) / 255);
    }
}

Texture::~Texture()
{
    // Walks the live list, so textureDestroyed() must not add or remove observers. The members are
    // still intact during the call.
    for (Observer* observer : observers()) observer->textureDestroyed(this);
}

Size Texture::getContentSize(float contentScale) const
{
    const Size pixels(static_cast<float>(width_), static_cast<float>(height_));
    // A scale of zero or less gives the size in pixels.
    return contentScale > 0 ? pixels / contentScale : pixels;
}

void Texture::setPixels(std::vector<std::uint8_t> rgba) { setPixels(width_, height_, std::move(rgba)); }

void Texture::setPixels(int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba)
{
    if (!fits(pixelsWide, pixelsHigh, rgba, name_)) return;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    rgba_ = std::make_shared<std::vector<std::uint8_t>>(std::move(rgba));
    ++generation_;
}

std::vector<std::uint8_t> Texture::takePixelsForUpload()
{
    // Without a source the pixels could not be made again, so the texture keeps them and hands out
    // a copy.
    if (!source_) return *rgba_;
    // Moved out unless a job elsewhere still reads them; it keeps its view either way.
    std::vector<std::uint8_t> taken = rgba_.use_count() == 1 ? std::move(*rgba_) : *rgba_;
    // The fresh empty buffer makes needsDecoding() true again and leaves one still shared with a
    // job untouched.
    rgba_ = std::make_shared<std::vector<std::uint8_t>>();
    return taken;
}

bool Texture::restorePixels()
{
    if (!rgba_->empty()) return true;
    if (!source_) return false;
    std::vector<std::uint8_t> rgba;
    // Decodes into a local buffer, so a source that fails halfway leaves the texture empty and a
    // later call tries again.
    if (!makePixels(source_, PixelBox{0, 0, width_, height_}, rgba)) {
        log("Texture %s: cannot decode its pixels", name_.c_str());
        return false;
    }
    rgba_ = std::make_shared<std::vector<std::uint8_t>>(std::move(rgba));
    return true;
}

} // namespace engine
