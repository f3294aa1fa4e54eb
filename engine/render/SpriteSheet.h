#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Whether a picture a declared sheet holds is shown from the sheet. Never gives the file a
// texture of its own: for a scene that shows one picture of a big sheet and should not load
// the whole of it for that.
enum class FromSheet { WhenDeclared, Never };

// One picture's place in a shared texture: a rectangle of it in pixels (y down from the top
// row) under the picture's own file name.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& pixels, std::string name);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const std::string& getName() const { return name_; }
    // The rectangle's size in points: divided by the content scale factor.
    Size getContentSize(float contentScale) const;

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

// Pictures packed at load into one texture, so that whatever shows them batches into one draw
// call. Each picture is edged with a copy of its border pixels: filtering at a frame's edge
// then reads what clamping its own texture would, and a neighbour never bleeds in.
class SpriteSheet : public Ref {
public:
    // A picture's name and pixel size; no size for one that is not there.
    struct Entry {
        std::string name;
        int wide = 0;
        int high = 0;
    };

    // Where each picture goes (pixels, y down), in shelves filled tallest first, as wide as
    // leaves the least of the sheet empty; an entry with no size gets an empty rectangle. False
    // when not one has a size.
    static bool layout(const std::vector<Entry>& entries, int& wide, int& high, std::vector<Rect>& rects);
    // Copies `count` rows of a picture of the place's size, from row `first` on, into `pixels`:
    // the part of the sheet inside `box`, so a painter can make one corner of a sheet as well as
    // all of it, and a picture can come a band of rows at a time. The picture's first and last
    // rows and columns are copied once more around it, as its edge.
    static void blit(const std::uint8_t* rows, int first, int count, const Rect& place, const PixelBox& box,
                     std::vector<std::uint8_t>& pixels);
    // The pixels a picture at `place` takes in the sheet, its edge included.
    static PixelBox footprint(const Rect& place);
    // Bands across the whole sheet, top first, that together cover it and that no picture
    // straddles: the shelves of its layout.
    static std::vector<PixelBox> shelves(const std::vector<Rect>& places, int wide, int high);
    // One frame per entry, in their order, over `texture`; an entry with no size gets none
    // (nullptr).
    static SpriteSheet* create(Texture* texture, const std::vector<Entry>& entries, const std::vector<Rect>& rects);

    Texture* getTexture() const { return texture_.get(); }
    std::size_t size() const { return frames_.size(); }
    SpriteFrame* getFrame(std::size_t index) const { return index < frames_.size() ? frames_[index].get() : nullptr; }
    // Nothing but the sheet holds it or any of its frames.
    bool isUnused() const;

private:
    SpriteSheet() = default;

    RefPtr<Texture> texture_;
    std::vector<RefPtr<SpriteFrame>> frames_;
};

} // namespace engine
