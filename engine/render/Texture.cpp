#include "engine/render/Texture.h"

#include "engine/director/Director.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

bool fits(int wide, int high, const std::vector<std::uint8_t>& rgba, const std::string& name)
{
    if (wide > 0 && high > 0 &&
        rgba.size() == static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4)
        return true;
    log("Texture %s: %zu bytes do not make a %dx%d RGBA picture", name.c_str(), rgba.size(), wide, high);
    return false;
}

} // namespace

Texture* Texture::create(int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba, std::string name)
{
    if (!fits(pixelsWide, pixelsHigh, rgba, name)) return nullptr;
    auto* texture = new Texture();
    texture->width_ = pixelsWide;
    texture->height_ = pixelsHigh;
    texture->rgba_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
    texture->name_ = std::move(name);
    texture->autorelease();
    return texture;
}

Size Texture::getContentSize() const
{
    const float factor = Director::getInstance()->getContentScaleFactor();
    const Size pixels(static_cast<float>(width_), static_cast<float>(height_));
    return factor > 0 ? pixels / factor : pixels;
}

void Texture::setPixels(std::vector<std::uint8_t> rgba) { setPixels(width_, height_, std::move(rgba)); }

void Texture::setPixels(int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba)
{
    if (!fits(pixelsWide, pixelsHigh, rgba, name_)) return;
    width_ = pixelsWide;
    height_ = pixelsHigh;
    rgba_ = std::make_shared<const std::vector<std::uint8_t>>(std::move(rgba));
    ++generation_;
}

} // namespace engine
