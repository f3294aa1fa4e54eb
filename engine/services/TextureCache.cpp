#include "engine/services/TextureCache.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "engine/services/Log.h"
#include "engine/services/Services.h"

namespace engine {

TextureCache* TextureCache::getInstance() { return &Services::shared().textures(); }

bool TextureCache::decodeFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba)
{
    const auto data = FileUtils::getInstance()->getData(path);
    if (!data) return false;
    Image image;
    if (!image.initWithPngData(data->data(), data->size(), path)) return false;
    width = image.getWidth();
    height = image.getHeight();
    rgba = image.takePixels();
    return true;
}

Texture* TextureCache::addImage(const std::string& name)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) {
        FileUtils::getInstance()->getData(name); // logs and raises the missing-file popup
        return nullptr;
    }
    if (auto found = textures_.find(path); found != textures_.end()) return found->second.get();

    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!decodeFile(path, width, height, rgba)) {
        log("TextureCache: no texture for %s", name.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(width, height, std::move(rgba), name);
    if (texture) textures_.emplace(path, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& name) const
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    auto found = textures_.find(path.empty() ? name : path);
    return found == textures_.end() ? nullptr : found->second.get();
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

void TextureCache::removeAllTextures() { textures_.clear(); }

void TextureCache::removeUnusedTextures()
{
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
