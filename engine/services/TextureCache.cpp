#include "engine/services/TextureCache.h"

#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"
#include "engine/services/Log.h"

namespace engine {

TextureCache* TextureCache::getInstance()
{
    static TextureCache instance;
    return &instance;
}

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

Texture::Source TextureCache::fileSource(const std::string& path)
{
    return [path](int& width, int& height, std::vector<std::uint8_t>& rgba) {
        return decodeFile(path, width, height, rgba);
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

    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    if (!decodeFile(path, width, height, rgba)) {
        log("TextureCache: no texture for %s", name.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(width, height, std::move(rgba), name);
    if (!texture) return nullptr;
    texture->setSource(fileSource(path));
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

bool TextureCache::decodeSheet(const std::vector<std::string>& paths, const std::vector<std::string>& names,
                               std::vector<SpriteSheet::Picture>& pictures)
{
    pictures.assign(names.size(), SpriteSheet::Picture());
    bool any = false;
    for (std::size_t i = 0; i < names.size(); ++i) {
        SpriteSheet::Picture& picture = pictures[i];
        picture.name = names[i];
        if (paths[i].empty()) continue;
        if (decodeFile(paths[i], picture.wide, picture.high, picture.rgba)) {
            any = true;
        } else {
            log("TextureCache: no picture %s for the sheet", names[i].c_str());
            picture = SpriteSheet::Picture{names[i], 0, 0, {}};
        }
    }
    return any;
}

SpriteSheet* TextureCache::addSpriteSheet(const std::string& sheet, const std::vector<std::string>& files)
{
    if (auto found = sheets_.find(sheet); found != sheets_.end()) return found->second.get();
    std::vector<std::string> paths;
    for (const std::string& file : files) {
        paths.push_back(FileUtils::getInstance()->fullPathForFilename(file));
        if (paths.back().empty()) FileUtils::getInstance()->getData(file); // logs and raises the popup
    }
    std::vector<SpriteSheet::Picture> pictures;
    if (!decodeSheet(paths, files, pictures)) {
        log("TextureCache: not one picture for the sheet %s", sheet.c_str());
        return nullptr;
    }
    SpriteSheet* made = SpriteSheet::create(sheet, std::move(pictures));
    if (!made) return nullptr;
    // Decoding again must give the same layout, or every frame would point at the wrong place.
    std::vector<Rect> layout;
    for (std::size_t i = 0; i < made->size(); ++i) layout.push_back(made->getFrame(i) ? made->getFrame(i)->getRect() : Rect());
    made->getTexture()->setSource([paths, files, layout](int& width, int& height, std::vector<std::uint8_t>& rgba) {
        std::vector<SpriteSheet::Picture> again;
        std::vector<Rect> rects;
        if (!decodeSheet(paths, files, again) || !SpriteSheet::pack(again, width, height, rgba, rects)) return false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            if (!(rects[i].origin == layout[i].origin) || !(rects[i].size == layout[i].size)) {
                log("TextureCache: a picture of a sheet changed its size; the sheet keeps no pixels");
                return false;
            }
        }
        return true;
    });
    sheets_.emplace(sheet, made);
    return made;
}

void TextureCache::declareSpriteSheet(const std::string& sheet, const std::vector<std::string>& files)
{
    std::vector<std::string>& held = declared_[sheet];
    for (const std::string& file : files) {
        if (!places_.emplace(file, Place{sheet, held.size()}).second) continue;
        held.push_back(file);
    }
}

SpriteFrame* TextureCache::getSpriteFrame(const std::string& name)
{
    auto place = places_.find(name);
    if (place == places_.end()) return nullptr;
    SpriteSheet* sheet = addSpriteSheet(place->second.sheet, declared_[place->second.sheet]);
    return sheet ? sheet->getFrame(place->second.index) : nullptr;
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
