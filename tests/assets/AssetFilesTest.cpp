/*
 * Checks the game's assets from two sides: names used by the code must resolve to files, and files
 * in the Images folder must decode. The names come from scanning the sources for string literals
 * and, for backdrop pieces, from Backdrop's naming rule. The files come from walking the folder,
 * and their names are made relative to it before the engine's own loaders get them. Sounds are the
 * exception: the engine reads the bytes, but a small WAVE parser here judges them.
 */
#include "scenes/Backdrop.h"

#include "engine/nodes/ParticleSystem.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Image.h"

#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

const fs::path kImages = fs::path(TRESSLY_SOURCE_DIR) / "Images";

// The extension includes its dot and is compared with case, so ".png" does not find "A.PNG". The
// order of the result is whatever the directory walk gives.
std::vector<fs::path> filesWithExtension(const std::string& extension)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(kImages)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
    }
    return found;
}

// generic_string() writes forward slashes on any platform, giving the form the sources use, such
// as "5_EndScene/bg.png".
std::string relativeName(const fs::path& path) { return fs::relative(path, kImages).generic_string(); }

// Every asset name written out whole in the game's sources: a typo there is a picture or a
// sound that silently never shows up.
std::set<std::string> assetNamesInSources()
{
    // A whole name starts with a folder or file name; a piece of a built name ("/white.png") does not.
    const std::regex literal(R"re("([A-Za-z0-9][A-Za-z0-9_ @./-]*\.(png|plist|wav|ttf))")re");
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(TRESSLY_SOURCE_DIR) / "Classes")) {
        auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        std::string source = text.str();
        for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it) {
            // Group 1 is the name without its quotes; group 2 would be the bare extension. The set
            // folds a name used in several places into one.
            names.insert((*it)[1].str());
        }
    }
    return names;
}

// A sound decodes when it is a well-formed PCM WAVE file whose data chunk holds whole frames.
bool isPlayableWave(const std::vector<unsigned char>& bytes, std::string& why)
{
    // WAVE numbers are little-endian. The top byte is widened to unsigned before the shift, since
    // a byte of 128 or more moved 24 bits up would not fit an int. Neither reader checks bounds,
    // so callers must have done so.
    auto u32 = [&](std::size_t at) {
        return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                          static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    };
    auto u16 = [&](std::size_t at) { return static_cast<unsigned>(bytes[at] | bytes[at + 1] << 8); };
    // The length test comes first, as the two comparisons read up to byte 11.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(&bytes[8], "WAVE", 4) != 0) {
        why = "not a RIFF WAVE file";
        return false;
    }
    unsigned channels = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = u32(at + 4);
        // Once this has passed, the chunk's whole body can be read, including the "fmt " fields up
        // to offset 23 when its size is at least 16.
        if (at + 8 + size > bytes.size()) {
            why = "chunk runs past the end";
            return false;
        }
        if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
            if (u16(at + 8) != 1) {
                why = "not PCM";
                return false;
            }
            // The body starts 8 bytes into the chunk, with the channel count 2 bytes into it and
            // the bits per sample 14, hence 10 and 22.
            channels = u16(at + 10);
            bits = u16(at + 22);
        } else if (std::memcmp(&bytes[at], "data", 4) == 0) {
            if (channels == 0 || bits == 0) {
                why = "data before format";
                return false;
            }
            // A 16-bit stereo frame takes 2 * 16 / 8 = 4 bytes, so 4000 bytes of data pass and
            // 4002 do not.
            if (size == 0 || size % (channels * bits / 8) != 0) {
                why = "data is not whole frames";
                return false;
            }
            return true;
        }
        // Chunks are padded to an even length, and the pad byte is not part of the size: a chunk
        // of 5 bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    why = "no data chunk";
    return false;
}

using AssetFilesTest = EngineFixture;

} // namespace

TEST_F(AssetFilesTest, EveryNameInTheSourcesResolves)
{
    auto names = assetNamesInSources();
    for (const std::string& name : names) {
        EXPECT_FALSE(FileUtils::getInstance()->fullPathForFilename(name).empty()) << name;
    }
}

// The pieces that carry the backdrops and the counters on to a screen's edges are named after
// their pictures, so no literal names them.
TEST_F(AssetFilesTest, EveryPieceBeyondABackdropResolves)
{
    // The sides are listed per picture because the shelf and the frame have a piece at the bottom
    // alone.
    const struct {
        const char* picture;
        std::vector<const char*> sides;
    } backdrops[] = {
        {"1_MainMenuScene/bg.png", {"top", "bottom", "left", "right"}},
        {"CharacterSelection/bg.png", {"top", "bottom", "left", "right"}},
        {"3_ShampooScene/bg.png", {"top", "bottom", "left", "right"}},
        {"4_HairStyle/bg.png", {"top", "bottom", "left", "right"}},
        {"5_EndScene/bg.png", {"top", "bottom", "left", "right"}},
        {"3_ShampooScene/shelf.png", {"bottom"}},
        {"5_EndScene/frame.png", {"bottom"}},
    };
    for (const auto& backdrop : backdrops) {
        for (const char* side : backdrop.sides) {
            const std::string piece = Backdrop::pieceName(backdrop.picture, side);
            EXPECT_FALSE(FileUtils::getInstance()->fullPathForFilename(piece).empty()) << piece;
        }
    }
}

TEST_F(AssetFilesTest, EveryPictureDecodes)
{
    auto pictures = filesWithExtension(".png");
    // A wrong or empty folder would leave the loop with nothing to check, and the test would pass.
    ASSERT_FALSE(pictures.empty());
    for (const fs::path& path : pictures) {
        auto bytes = FileUtils::getInstance()->getData(relativeName(path));
        // This has to stop the test, since the bytes are dereferenced next. A picture that fails
        // to decode is just reported, and the loop goes on to the others.
        ASSERT_TRUE(bytes) << path;
        Image image;
        EXPECT_TRUE(image.initWithPngData(bytes->data(), bytes->size(), relativeName(path))) << path;
    }
}

TEST_F(AssetFilesTest, EverySoundDecodes)
{
    auto sounds = filesWithExtension(".wav");
    ASSERT_FALSE(sounds.empty());
    for (const fs::path& path : sounds) {
        auto bytes = FileUtils::getInstance()->getData(relativeName(path));
        ASSERT_TRUE(bytes) << path;
        std::string why;
        EXPECT_TRUE(isPlayableWave(*bytes, why)) << path << ": " << why;
    }
}

TEST_F(AssetFilesTest, EveryParticleFileLoadsWithItsTexture)
{
    auto effects = filesWithExtension(".plist");
    // The exact count means that adding or removing a particle file also needs a change here.
    ASSERT_EQ(effects.size(), 7u);
    for (const fs::path& path : effects) {
        RefPtr<ParticleSystem> system = ParticleSystem::create(relativeName(path));
        ASSERT_TRUE(system) << path;
        // A particle file can load and still lack its picture, so the texture is checked apart
        // from the system.
        EXPECT_NE(system->getTexture(), nullptr) << path;
    }
}
