#include "engine/render/SpriteSheet.h"

#include "engine/director/Director.h"
#include "engine/services/Log.h"

#include <algorithm>

namespace engine {

namespace {

// Rows of pictures no wider than this: every phone's GL takes a texture this wide.
constexpr int kMaxWidth = 2048;
// The copied border around each picture.
constexpr int kEdge = 1;

// Copies a picture into the sheet at (x, y), its border pixels repeated kEdge times around it.
void blit(const SpriteSheet::Picture& picture, int x, int y, int sheetWide, std::vector<std::uint8_t>& sheet)
{
    for (int row = -kEdge; row < picture.high + kEdge; ++row) {
        const int from = std::clamp(row, 0, picture.high - 1);
        for (int column = -kEdge; column < picture.wide + kEdge; ++column) {
            const int fromColumn = std::clamp(column, 0, picture.wide - 1);
            const std::size_t source = (static_cast<std::size_t>(from) * static_cast<std::size_t>(picture.wide) +
                                        static_cast<std::size_t>(fromColumn)) * 4;
            const std::size_t target = (static_cast<std::size_t>(y + row) * static_cast<std::size_t>(sheetWide) +
                                        static_cast<std::size_t>(x + column)) * 4;
            std::copy_n(&picture.rgba[source], 4, &sheet[target]);
        }
    }
}

bool hasPixels(const SpriteSheet::Picture& picture)
{
    return picture.wide > 0 && picture.high > 0 &&
           picture.rgba.size() == static_cast<std::size_t>(picture.wide) * static_cast<std::size_t>(picture.high) * 4;
}

} // namespace

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& pixels, std::string name)
{
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = pixels;
    frame->name_ = std::move(name);
    frame->autorelease();
    return frame;
}

Size SpriteFrame::getContentSize() const
{
    const float factor = Director::getInstance()->getContentScaleFactor();
    return factor > 0 ? rect_.size / factor : rect_.size;
}

bool SpriteSheet::pack(const std::vector<Picture>& pictures, int& wide, int& high, std::vector<std::uint8_t>& rgba,
                       std::vector<Rect>& rects)
{
    // Shelves left to right, a new one when a row is full.
    rects.assign(pictures.size(), Rect());
    int x = 0, y = 0, shelf = 0;
    wide = high = 0;
    bool any = false;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        if (!hasPixels(picture)) continue;
        const int cellWide = picture.wide + 2 * kEdge, cellHigh = picture.high + 2 * kEdge;
        if (x > 0 && x + cellWide > kMaxWidth) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        rects[i] = Rect(static_cast<float>(x + kEdge), static_cast<float>(y + kEdge), static_cast<float>(picture.wide),
                        static_cast<float>(picture.high));
        x += cellWide;
        shelf = std::max(shelf, cellHigh);
        wide = std::max(wide, x);
        high = std::max(high, y + shelf);
        any = true;
    }
    if (!any) return false;
    rgba.assign(static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4, 0);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (hasPixels(pictures[i]))
            blit(pictures[i], static_cast<int>(rects[i].origin.x), static_cast<int>(rects[i].origin.y), wide, rgba);
    }
    return true;
}

SpriteSheet* SpriteSheet::create(const std::string& name, std::vector<Picture> pictures)
{
    int wide = 0, high = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<Rect> rects;
    if (!pack(pictures, wide, high, rgba, rects)) {
        log("SpriteSheet %s: not one picture to pack", name.c_str());
        return nullptr;
    }
    Texture* texture = Texture::create(wide, high, std::move(rgba), name);
    if (!texture) return nullptr;
    auto* sheet = new SpriteSheet();
    sheet->texture_ = texture;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        sheet->frames_.emplace_back(hasPixels(pictures[i]) ? SpriteFrame::create(texture, rects[i], pictures[i].name)
                                                           : nullptr);
    }
    sheet->autorelease();
    return sheet;
}

bool SpriteSheet::isUnused() const
{
    return referenceCount() == 1 &&
           std::all_of(frames_.begin(), frames_.end(), [](const RefPtr<SpriteFrame>& f) { return !f || f->referenceCount() == 1; });
}

} // namespace engine
