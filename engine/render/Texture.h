#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A rectangle of a picture's pixels: columns from the left, rows from the top.
struct PixelBox {
    int x = 0;
    int y = 0;
    int wide = 0;
    int high = 0;

    std::size_t byteSize() const { return static_cast<std::size_t>(wide) * static_cast<std::size_t>(high) * 4; }
    bool overlaps(const PixelBox& other) const
    {
        return x < other.x + other.wide && other.x < x + wide && y < other.y + other.high && other.y < y + high;
    }
    bool operator==(const PixelBox& other) const
    {
        return x == other.x && y == other.y && wide == other.wide && high == other.high;
    }
};

// A picture as straight-alpha RGBA rows, top row first. A texture with a source (its file, or
// a sheet's painter) holds no pixels until asked: the renderer streams them from the source
// into its GL copy (again for a new GL context), a painter takes the parts it needs, and
// restorePixels() makes them whole in memory for code that reads them. Any other texture keeps
// its pixels for its whole life.
class Texture : public Ref {
public:
    // Takes a box's pixels a band of rows at a time: `rows` rows of the box's width, starting
    // `top` rows below the box's top, valid only during the call.
    using BandSink = std::function<void(int top, int rows, const std::uint8_t* rgba)>;
    // Hands `sink` the pixels inside `box` (within the texture's size) band by band, top first;
    // false when it cannot (the file is gone, or no longer has the texture's size). Bands keep a
    // big picture from ever being whole in memory on its way to its GL copy; a box lets a
    // painter that needs a few pictures of a sheet make just those.
    using Source = std::function<bool(const PixelBox& box, const BandSink& sink)>;
    // Told when a texture is destroyed, so whatever was uploaded for it can go as well.
    class Observer {
    public:
        virtual void textureDestroyed(const Texture* texture) = 0;

    protected:
        ~Observer() = default;
    };
    static void addObserver(Observer* observer);
    static void removeObserver(Observer* observer);

    // nullptr, with a log line, unless the size is positive and rgba holds wide * high * 4 bytes.
    static Texture* create(int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba, std::string name = {});
    // A texture of a known size whose pixels the source makes only when they are first needed
    // (the first upload), so that they never wait in memory beside the uploaded copy.
    static Texture* createFromSource(int pixelsWide, int pixelsHigh, Source source, std::string name);
    // The pixels of `box`, whole, from a source's bands; false when the source fails.
    static bool makePixels(const Source& source, const PixelBox& box, std::vector<std::uint8_t>& rgba);
    // Straight-alpha RGBA made premultiplied in place, rounded as every renderer does it.
    static void premultiply(std::uint8_t* rgba, std::size_t bytes);
    ~Texture() override;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    // Pixel size in points: divided by the content scale factor (pixels per point).
    Size getContentSize(float contentScale) const;
    // What the picture takes once uploaded.
    std::size_t getByteSize() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4; }
    // Empty while the source has not made them (restorePixels() does), or once uploaded.
    const std::vector<std::uint8_t>& getPixels() const { return *rgba_; }
    // The pixels as they are now, safe to read on another thread: new pixels never change them.
    // Empty while not made; getSource() then makes them, on any thread.
    std::shared_ptr<const std::vector<std::uint8_t>> sharePixels() const { return rgba_; }
    // Both need rgba to hold wide * high * 4 bytes; a mismatch is logged and changes nothing.
    void setPixels(std::vector<std::uint8_t> rgba);
    void setPixels(int pixelsWide, int pixelsHigh, std::vector<std::uint8_t> rgba);
    const std::string& getName() const { return name_; }
    // Bumped whenever the pixels change; the renderer re-uploads on a new generation.
    unsigned getGeneration() const { return generation_; }

    void setSource(Source source) { source_ = std::move(source); }
    // Drawing it needs its source decoded first: it has one and no pixels in memory.
    bool needsDecoding() const { return source_ && rgba_->empty(); }
    const Source& getSource() const { return source_; }
    // The pixels, moved out of a texture that can decode them again; a copy otherwise.
    std::vector<std::uint8_t> takePixelsForUpload();
    // Makes the pixels from the source when they are not there (the generation stays); true
    // when they are there.
    bool restorePixels();

private:
    Texture() = default;

    int width_ = 0;
    int height_ = 0;
    // Never null; a job on another thread may hold the same pixels, so they are replaced, never
    // changed in place.
    std::shared_ptr<std::vector<std::uint8_t>> rgba_ = std::make_shared<std::vector<std::uint8_t>>();
    std::string name_;
    unsigned generation_ = 0;
    Source source_;
};

} // namespace engine
