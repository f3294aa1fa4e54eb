// The album's files: what a kept portrait looks like, the limit of 24, files that are not the
// album's own, and a disk that is full.
#include "AlbumFixture.h"

#include "support/ProgramRun.h"

#include "engine/nodes/Layer.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Image.h"

#include <algorithm>
#include <sys/resource.h>

using namespace engine;
namespace fs = std::filesystem;

namespace {

Color4B pixelAt(const PortraitAlbum::Picture& image, int x, int yFromTop)
{
    const auto& px = image.rgba;
    const std::size_t at =
        (static_cast<std::size_t>(yFromTop) * static_cast<std::size_t>(image.wide) + static_cast<std::size_t>(x)) * 4;
    return {px[at], px[at + 1], px[at + 2], px[at + 3]};
}

// Lets every write past `bytes` fail, for as long as it lives, the way a phone's quota or a
// full disk fails it. The signal the limit raises is left as the process has it: the game must
// survive it by itself.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() { setrlimit(RLIMIT_FSIZE, &saved_); }

private:
    rlimit saved_{};
};

} // namespace

class PortraitAlbumTest : public AlbumFixture {
protected:
    // A red block with a blue picture on it: what a portrait of it must show.
    Node* scenery()
    {
        Layer* root = Layer::create();
        LayerColor* red = LayerColor::create(Color4B(255, 0, 0, 255), 100, 80);
        // The block covers x 50 to 150 and y 60 to 140.
        red->setPosition(50, 60);
        root->addChild(red);
        std::vector<std::uint8_t> blue(4 * 4 * 4);
        // The bytes start at zero, so setting the third and fourth of each pixel gives opaque
        // blue.
        for (std::size_t i = 0; i < blue.size(); i += 4) blue[i + 2] = blue[i + 3] = 255;
        Sprite* picture = Sprite::createWithTexture(Texture::create(4, 4, std::move(blue)));
        // Four pixels scaled by 5 make a square of 20, centred on (100, 100) inside the block.
        picture->setScale(5);
        picture->setPosition(100, 100);
        // Added last, so it is drawn over the red, and a test can reach it as the last child.
        root->addChild(picture);
        return root;
    }
    // The area runs from x 40 to 160 and y 50 to 150, leaving a margin of 10 around the red block.
    // The portrait comes out at one pixel per unit, 120 by 100.
    void keepOne(Node* node) { album().keep(node, Rect(40, 50, 120, 100)); }
};

TEST_F(PortraitAlbumTest, AKeptPortraitShowsWhatTheNodeDrawsInsideTheArea)
{
    Node* node = scenery();
    keepOne(node);
    album().finishWriting();
    ASSERT_EQ(filesInFolder(), std::vector<std::string>{"portrait-000001.png"});
    EXPECT_TRUE(logged("PortraitAlbum: kept portrait-000001.png"));
    const std::optional<PortraitAlbum::Picture> image = album().load("portrait-000001.png");
    ASSERT_TRUE(image);
    ASSERT_EQ(image->wide, 120);
    ASSERT_EQ(image->high, 100);
    // Rows count from the top of the area (world y 150).
    EXPECT_EQ(pixelAt(*image, 2, 2), Color4B(255, 255, 255, 255)); // outside everything
    EXPECT_EQ(pixelAt(*image, 20, 80), Color4B(255, 0, 0, 255));   // the red block
    EXPECT_EQ(pixelAt(*image, 60, 50), Color4B(0, 0, 255, 255));   // the picture's middle
    EXPECT_EQ(album().portraits(), std::vector<std::string>{"portrait-000001.png"});
}

TEST_F(PortraitAlbumTest, PicturesDroppedOnceUploadedAreDecodedAgainForThePortrait)
{
    // A texture that holds no pixels, as one does once the GL back-end has taken them: the
    // album decodes it again from its source, or leaves it out when that fails.
    struct Case {
        const char* name;
        bool decodes;
        Color4B middle;
    };
    const Case cases[] = {{"decodes again", true, Color4B(0, 0, 255, 255)},
                          {"its file is gone", false, Color4B(255, 0, 0, 255)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = scenery();
        const bool decodes = c.decodes;
        Texture* dropped = Texture::createFromSource(
            4, 4,
            [decodes](const PixelBox& box, const Texture::BandSink& sink) {
                if (!decodes) return false;
                std::vector<std::uint8_t> rgba(box.byteSize(), 0);
                for (std::size_t i = 0; i < rgba.size(); i += 4) rgba[i + 2] = rgba[i + 3] = 255;
                sink(0, box.high, rgba.data());
                return true;
            },
            "dropped");
        ASSERT_TRUE(dropped->getPixels().empty());
        static_cast<Sprite*>(node->getChildren().back())->setTexture(dropped);
        keepOne(node);
        album().finishWriting();
        const std::vector<std::string> names = album().portraits();
        ASSERT_FALSE(names.empty());
        const std::optional<PortraitAlbum::Picture> image = album().load(names.front());
        ASSERT_TRUE(image);
        EXPECT_EQ(pixelAt(*image, 60, 50), c.middle);
    }
}

TEST_F(PortraitAlbumTest, TwentyFivePortraitsKeepTheNewestTwentyFour)
{
    Node* node = scenery();
    // The 25 saves follow one another with no wait between them, so the limit must hold without
    // finishWriting() after each.
    for (int i = 0; i < 25; ++i) keepOne(node);
    album().finishWriting();
    const std::vector<std::string> names = album().portraits();
    ASSERT_EQ(names.size(), PortraitAlbum::kMaxPortraits);
    EXPECT_EQ(names.front(), "portrait-000025.png");
    EXPECT_EQ(names.back(), "portrait-000002.png");
    EXPECT_FALSE(fs::exists(folder() / "portrait-000001.png"));
    EXPECT_TRUE(logged("kept portrait-000025.png, dropped the 1 oldest"));
}

// A new portrait takes the number after the largest on disk, whatever was removed or left
// there before it: it never lands on a kept one.
TEST_F(PortraitAlbumTest, ANewPortraitIsNumberedAfterTheLargestOnDisk)
{
    struct Case {
        const char* name;
        std::vector<unsigned> onDisk;
        std::vector<unsigned> removed;
        unsigned next;
    };
    const Case cases[] = {
        {"after one in the middle was removed", {1, 2, 3}, {2}, 4},
        {"after the oldest was removed", {1, 2, 3}, {1}, 4},
        {"after all but the newest were removed", {1, 2, 3}, {1, 2}, 4},
        {"past a gap left by an earlier run", {3, 7}, {}, 8},
    };
    Node* node = scenery();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder());
        keepOne(node);
        album().finishWriting();
        const std::string first = PortraitAlbum::nameFor(1);
        const std::string original = programrun::readFile(folder() / first);
        fs::remove(folder() / first);
        // Each kept file is marked by a byte more, so a replaced one shows.
        for (const unsigned number : c.onDisk) writeFile(PortraitAlbum::nameFor(number), original + char(number));
        for (const unsigned number : c.removed) ASSERT_TRUE(album().remove(PortraitAlbum::nameFor(number)));
        std::vector<std::string> expected;
        for (const unsigned number : c.onDisk)
            if (std::find(c.removed.begin(), c.removed.end(), number) == c.removed.end())
                expected.push_back(PortraitAlbum::nameFor(number));

        keepOne(node);
        album().finishWriting();
        expected.push_back(PortraitAlbum::nameFor(c.next));
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filesInFolder(), expected);
        for (const unsigned number : c.onDisk) {
            if (number == c.next || !fs::exists(folder() / PortraitAlbum::nameFor(number))) continue;
            const std::string bytes = programrun::readFile(folder() / PortraitAlbum::nameFor(number));
            EXPECT_EQ(bytes, original + char(number)) << PortraitAlbum::nameFor(number) << " was replaced";
        }
    }
}

TEST_F(PortraitAlbumTest, DamagedAndForeignFilesAreSkippedWithALogLineAndLeftAlone)
{
    keepOne(scenery());
    album().finishWriting();
    const std::string whole = programrun::readFile(folder() / "portrait-000001.png");
    writeFile("portrait-000002.png", whole.substr(0, whole.size() / 2));
    writeFile("portrait-000003.png", "not a picture at all");
    writeFile("holiday.jpg", "someone else's");
    writeFile("portrait-4.png", whole);

    const std::vector<std::string> names = album().portraits();
    EXPECT_EQ(names, (std::vector<std::string>{"portrait-000003.png", "portrait-000002.png", "portrait-000001.png"}));
    // Told once for the two, not once a file.
    EXPECT_TRUE(logged("skipped 2 in " + folder().string() + " (not portraits), e.g. "));
    EXPECT_FALSE(album().load("portrait-000002.png"));
    EXPECT_FALSE(album().load("portrait-000003.png"));
    EXPECT_TRUE(logged("portrait-000002.png is damaged; skipped"));
    EXPECT_TRUE(album().load("portrait-000001.png"));
    EXPECT_FALSE(album().remove("holiday.jpg"));
    EXPECT_EQ(filesInFolder().size(), 5u);
}

TEST_F(PortraitAlbumTest, AFullDiskLeavesTheAlbumAsItWas)
{
    Node* node = scenery();
    keepOne(node);
    album().finishWriting();
    // Fills the album to its limit, so a further portrait would normally push out the oldest.
    for (unsigned n = 2; n <= PortraitAlbum::kMaxPortraits; ++n) copyPortrait("portrait-000001.png", n);
    const std::vector<std::string> before = filesInFolder();
    {
        const FileSizeLimit full(100);
        keepOne(node);
        // Must happen while the limit is in force; a save finishing after the block could succeed.
        album().finishWriting();
    }
    // The lists match exactly, so the failed save left no partial file behind and dropped no old
    // portrait to make room.
    EXPECT_EQ(filesInFolder(), before);
    EXPECT_TRUE(logged("the album stays as it was"));
    // Room again: the next portrait goes in and the oldest goes out.
    keepOne(node);
    album().finishWriting();
    EXPECT_EQ(album().portraits().size(), PortraitAlbum::kMaxPortraits);
    // The failed save used up no number: the newest before it was 24, and this one is 25.
    EXPECT_EQ(album().portraits().front(), "portrait-000025.png");
}
