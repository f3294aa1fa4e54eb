/*
 * Packs pictures into one sheet texture and describes where each lies. Layout chooses a place for
 * each picture on horizontal shelves, with a border around it; blitting then copies rows of a
 * picture into any box of the sheet, repeating its outer pixels into that border. The sheet can
 * also be cut into bands that split no picture, so it can be filled piece by piece. Places and
 * frames keep the index of their entry throughout, and entries without a size keep an empty place
 * and a null frame.
 */
#include "engine/render/SpriteSheet.h"

#include "engine/services/Log.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// No sheet wider or taller than this: every phone's GL takes a texture this big.
constexpr int kMaxWidth = 2048;
// The copied border around each picture.
constexpr int kEdge = 1;
// Shelf widths tried when laying a sheet out.
constexpr int kWidthStep = 8;

bool hasSize(const SpriteSheet::Entry& entry) { return entry.wide > 0 && entry.high > 0; }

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

Size SpriteFrame::getContentSize(float contentScale) const
{
    // A 100 pixel wide frame at scale 2 is 50 wide; a scale of zero or less gives the plain pixel
    // size.
    return contentScale > 0 ? rect_.size / contentScale : rect_.size;
}

namespace {

// Shelves `across` pixels wide, filled in `order`; the sheet's size, or a height past the
// largest when the pictures do not fit.
Size shelve(const std::vector<SpriteSheet::Entry>& entries, const std::vector<std::size_t>& order, int across,
            std::vector<Rect>* rects)
{
    int x = 0, y = 0, shelf = 0, wide = 0, high = 0;
    for (std::size_t i : order) {
        const int cellWide = entries[i].wide + 2 * kEdge, cellHigh = entries[i].high + 2 * kEdge;
        // The first picture of a shelf is placed even if it is too wide, so no empty shelf is
        // opened. A cell that ends exactly at the limit still fits.
        if (x > 0 && x + cellWide > across) {
            x = 0;
            y += shelf;
            shelf = 0;
        }
        // Trial runs pass null and want just the size. The place leaves out the border, hence the
        // shift by kEdge.
        if (rects)
            (*rects)[i] = Rect(static_cast<float>(x + kEdge), static_cast<float>(y + kEdge),
                               static_cast<float>(entries[i].wide), static_cast<float>(entries[i].high));
        x += cellWide;
        shelf = std::max(shelf, cellHigh);
        wide = std::max(wide, x);
        high = std::max(high, y + shelf);
    }
    return Size(static_cast<float>(wide), static_cast<float>(high));
}

} // namespace

bool SpriteSheet::layout(const std::vector<Entry>& entries, int& wide, int& high, std::vector<Rect>& rects)
{
    // Tallest first, so that each shelf wastes little above its shorter pictures.
    std::vector<std::size_t> order;
    int widest = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!hasSize(entries[i])) continue;
        order.push_back(i);
        widest = std::max(widest, entries[i].wide + 2 * kEdge);
    }
    // Stable, so pictures of equal height stay in entry order and the same entries give the same
    // sheet.
    std::stable_sort(order.begin(), order.end(),
                     [&entries](std::size_t a, std::size_t b) { return entries[a].high > entries[b].high; });
    rects.assign(entries.size(), Rect());
    wide = high = 0;
    if (order.empty()) return false;
    // The shelf width that leaves the least empty texture, within what every phone's GL takes
    // on both sides (the widest when nothing fits that).
    int across = std::max(widest, kMaxWidth);
    float least = 0;
    for (int tried = widest; tried <= kMaxWidth; tried += kWidthStep) {
        const Size size = shelve(entries, order, tried, nullptr);
        const float area = size.width * size.height;
        // Zero in least means nothing has fitted yet; on equal areas the narrower sheet stays. For
        // pictures of 10 x 20 and 6 x 8, width 12 stacks them into 12 x 32 (384) and width 20 sets
        // them side by side in 20 x 22 (440), so 12 wins.
        if (size.height <= kMaxWidth && (least == 0 || area < least)) {
            least = area;
            across = tried;
        }
    }
    const Size size = shelve(entries, order, across, &rects);
    wide = static_cast<int>(size.width);
    high = static_cast<int>(size.height);
    // True means that something was placed, not that it fits: when no width worked, a side can
    // exceed kMaxWidth, and the caller can tell from wide and high.
    return true;
}

// `rows` starts at picture row `first` and holds `count` tightly packed RGBA rows; `pixels` holds
// just `box` of the sheet. Bands of one picture may therefore arrive in separate calls, and
// whatever falls outside the box is skipped.
void SpriteSheet::blit(const std::uint8_t* rows, int first, int count, const Rect& place, const PixelBox& box,
                       std::vector<std::uint8_t>& pixels)
{
    const int x = static_cast<int>(place.origin.x), y = static_cast<int>(place.origin.y);
    const int wide = static_cast<int>(place.size.width), high = static_cast<int>(place.size.height);
    // The band's rows, and the edge row above or below when the band holds the first or last.
    const int top = first == 0 ? -kEdge : first, bottom = first + count == high ? high + kEdge : first + count;
    // Limits are in the picture's own rows and columns, where -1 and the size itself are the
    // border, cut to what the box covers.
    const int firstRow = std::max(top, box.y - y), lastRow = std::min(bottom, box.y + box.high - y);
    const int firstColumn = std::max(-kEdge, box.x - x), lastColumn = std::min(wide + kEdge, box.x + box.wide - x);
    for (int row = firstRow; row < lastRow; ++row) {
        // Border rows repeat the nearest picture row. With a height of 10, first 8 and count 2,
        // rows 8 to 10 are written, and row 10 clamps to 9, the second row of the band.
        const int from = std::clamp(row, first, first + count - 1) - first;
        for (int column = firstColumn; column < lastColumn; ++column) {
            const int fromColumn = std::clamp(column, 0, wide - 1);
            const std::size_t source = (static_cast<std::size_t>(from) * static_cast<std::size_t>(wide) +
                                        static_cast<std::size_t>(fromColumn)) *
                                       4;
            const std::size_t target = (static_cast<std::size_t>(y + row - box.y) * static_cast<std::size_t>(box.wide) +
                                        static_cast<std::size_t>(x + column - box.x)) *
                                       4;
            std::copy_n(rows + source, 4, &pixels[target]);
        }
    }
}

PixelBox SpriteSheet::footprint(const Rect& place)
{
    // Grows a place back to its whole cell: a 10 x 20 picture at (1, 1) takes 12 x 22 from (0, 0).
    return {static_cast<int>(place.origin.x) - kEdge, static_cast<int>(place.origin.y) - kEdge,
            static_cast<int>(place.size.width) + 2 * kEdge, static_cast<int>(place.size.height) + 2 * kEdge};
}

std::vector<PixelBox> SpriteSheet::shelves(const std::vector<Rect>& places, int wide, int high)
{
    std::vector<std::pair<int, int>> spans;
    for (const Rect& place : places) {
        // Entries without a size were left with an empty place by layout and take no room.
        if (place.size.width <= 0) continue;
        const PixelBox taken = footprint(place);
        spans.emplace_back(taken.y, taken.y + taken.high);
    }
    std::sort(spans.begin(), spans.end());
    // Each band starts where a span starts that no earlier span reaches into.
    std::vector<int> starts{0};
    int reached = 0;
    for (const auto& [top, bottom] : spans) {
        // Spans 0-10, 0-22 and 22-32 on a sheet 32 high give starts 0 and 22, thus bands 0-22 and
        // 22-32. Comparing with the furthest bottom so far, not the previous one, keeps a tall
        // picture whole beside short ones.
        if (top >= reached && top > starts.back()) starts.push_back(top);
        reached = std::max(reached, bottom);
    }
    std::vector<PixelBox> bands;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        const int end = i + 1 < starts.size() ? starts[i + 1] : high;
        if (end > starts[i]) bands.push_back({0, starts[i], wide, end - starts[i]});
    }
    return bands;
}

SpriteSheet* SpriteSheet::create(Texture* texture, const std::vector<Entry>& entries, const std::vector<Rect>& rects)
{
    if (!texture || rects.size() != entries.size()) {
        log("SpriteSheet: no texture, or not one place per picture");
        return nullptr;
    }
    auto* sheet = new SpriteSheet();
    sheet->texture_ = texture;
    // A null is stored for an entry without a size, so that frame indexes go on matching entry
    // indexes.
    for (std::size_t i = 0; i < entries.size(); ++i)
        sheet->frames_.emplace_back(hasSize(entries[i]) ? SpriteFrame::create(texture, rects[i], entries[i].name)
                                                        : nullptr);
    sheet->autorelease();
    return sheet;
}

bool SpriteSheet::isUnused() const
{
    // A count of 1 on a frame is the reference held by frames_ itself; any further holder of a
    // single frame keeps the whole sheet in use. The sheet's own last reference is taken to be
    // that of whoever keeps it.
    return referenceCount() == 1 && std::all_of(frames_.begin(), frames_.end(), [](const RefPtr<SpriteFrame>& f) {
               return !f || f->referenceCount() == 1;
           });
}

} // namespace engine
