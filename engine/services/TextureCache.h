#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

#include <string>
#include <unordered_map>

namespace engine {

// Every picture the game loads, decoded once per file and kept by its resolved path.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an asset; nullptr, with a log line, when it is missing or cannot be decoded.
    Texture* addImage(const std::string& name);
    // The texture already loaded for a name, or nullptr.
    Texture* getTextureForKey(const std::string& name) const;
    // Decodes every cached file again into the same textures (their generation moves on).
    void reloadAllTextures();
    void removeAllTextures();
    // Drops the textures that nothing but the cache holds.
    void removeUnusedTextures();
    std::size_t size() const { return textures_.size(); }

private:
    friend class Services;
    TextureCache() = default;
    static bool decodeFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
};

} // namespace engine
