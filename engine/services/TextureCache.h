#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/Texture.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Every picture the game loads, decoded once per file and kept by its resolved path. A name
// asked for before is answered from memory, with no path resolution. Pixels can be dropped
// once uploaded: each texture knows its file and decodes it again when asked.
class TextureCache {
public:
    static TextureCache* getInstance();

    // The texture of an asset; nullptr, with a log line, when it is missing or cannot be decoded.
    Texture* addImage(const std::string& name);
    // The texture already loaded for a name, or nullptr.
    Texture* getTextureForKey(const std::string& name) const;
    // The pictures of `files` packed into one texture under `sheet`, built on first use; a
    // missing or undecodable file is logged and gets no frame. nullptr when none is there.
    SpriteSheet* addSpriteSheet(const std::string& sheet, const std::vector<std::string>& files);
    // Says that the pictures of `files` are shown from one sheet, built the first time a sprite
    // asks for one of them. A file may be in several sheets (a mark drawn over the pictures of
    // each); it is shown from the first that declared it unless asked for beside another.
    void declareSpriteSheet(const std::string& sheet, const std::vector<std::string>& files);
    // The frame that shows `name` when a declared sheet holds it (building the sheet); nullptr
    // when none declares it or its picture did not decode.
    SpriteFrame* getSpriteFrame(const std::string& name);
    // The frame of `name` from the sheet `neighbour` is shown from, when that sheet holds it too,
    // so that the two batch; otherwise as getSpriteFrame(name).
    SpriteFrame* getSpriteFrameBeside(const std::string& name, const std::string& neighbour);
    // The texture a sprite of `name` draws from: its declared sheet's, or its own; nullptr
    // (logged) when it cannot be had. For asking for pictures before anything shows them.
    Texture* getPicture(const std::string& name);
    // Decodes every cached file again into the same textures (their generation moves on).
    void reloadAllTextures();
    // Forgets every texture and sheet, and the sheets declared too.
    void removeAllTextures();
    // Drops the textures and sheets that nothing but the cache holds.
    void removeUnusedTextures();
    std::size_t size() const { return textures_.size() + sheets_.size(); }

private:
    friend class Services;
    TextureCache() = default;
    static bool decodeFile(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba);
    // Decodes the file again; a file that no longer has the texture's size makes nothing.
    static Texture::Source fileSource(const std::string& path, int wide, int high);
    // A sheet's pictures by their files' headers, then each decoded straight into its place, so
    // that only one picture at a time is decoded beside the sheet.
    static std::vector<SpriteSheet::Entry> measureSheet(const std::vector<std::string>& paths,
                                                        const std::vector<std::string>& names);
    // Only the pictures that reach into `box` are decoded.
    static void paintSheet(const std::vector<std::string>& paths, const std::vector<Rect>& places, const PixelBox& box,
                           std::vector<std::uint8_t>& rgba);
    void forgetNamesOf(const Texture* texture);

    std::unordered_map<std::string, RefPtr<Texture>> textures_;
    // Every name a texture was asked for by, so that asking again costs no file-system call.
    std::unordered_map<std::string, Texture*> names_;
    std::unordered_map<std::string, RefPtr<SpriteSheet>> sheets_;
    struct Place {
        std::string sheet;
        std::size_t index = 0;
    };
    SpriteFrame* frameAt(const Place& place);

    std::unordered_map<std::string, std::vector<std::string>> declared_;
    // Where each file is shown from: the first sheet that declared it.
    std::unordered_map<std::string, Place> places_;
};

} // namespace engine
