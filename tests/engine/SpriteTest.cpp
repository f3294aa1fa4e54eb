/*
 * Checks how a sprite gets its size, quad, tint and picture, and how the texture cache behind it
 * shares, reloads and drops textures. Each test starts with a fresh folder of copied pictures,
 * while missing-file messages and log lines are collected in vectors for later checks. The drawing
 * tests build a small node tree, pass its root to a RecordingRenderer and compare the recorded
 * quads corner by corner. The lifetime tests depend on step(): objects just created stay held by
 * the pool until it runs, so what counts as unused is settled only afterwards.
 */
#include "engine/nodes/Sprite.h"
#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include "RecordingRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Fills all four channels with the one value, alpha included, so the default picture is itself
// slightly translucent. A 2 x 2 picture takes 2 * 2 * 4 = 16 bytes.
Texture* solidTexture(int wide, int high, std::uint8_t grey = 200)
{
    return Texture::create(wide, high, std::vector<std::uint8_t>(static_cast<std::size_t>(wide * high * 4), grey));
}

// Pictures are read from a private copy of tests/data, named "Pictures", so a test can change
// the files under the cache.
class SpriteTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        assets = fs::path(writableDir()) / "Pictures";
        fs::create_directories(assets);
        for (const char* name : {"rgba8_3x2.png", "rgb8_3x2.png", "gray1_3x2.png"})
            fs::copy_file(fs::path(TRESSLY_TEST_DATA) / name, assets / name);
        FileUtils* files = FileUtils::getInstance();
        // The root and the asset directory together let a test name a picture by its bare file
        // name, or with the "Pictures/" prefix, and reach the same copied file.
        files->setResourceRoot(writableDir());
        files->setAssetDirectory("Pictures");
        // Both callbacks capture this fixture and append to its vectors, so they are usable only
        // while the fixture lives.
        files->setMissingFileNotifier([this](const std::string& message) { popups.push_back(message); });
        setLogSink([this](const std::string& line) { logLines.push_back(line); });
    }

    // The copied pictures' folder; tests write broken files into it and overwrite or remove the
    // copies without touching the shared test data.
    fs::path assets;
    std::vector<std::string> popups;
    std::vector<std::string> logLines;
};

} // namespace

TEST_F(SpriteTest, ContentSizeIsPixelsOverTheContentScaleFactor)
{
    struct Case {
        float factor;
        Size expected;
    };
    // The factor is set before the sprite is made, since the size is worked out from it: 24 x 120
    // pixels at factor 2 are 12 x 60 points, and at 0.5 they are 48 x 240.
    for (Case c : {Case{1, {24, 120}}, Case{2, {12, 60}}, Case{0.5f, {48, 240}}}) {
        director().setContentScaleFactor(c.factor);
        Sprite* sprite = Sprite::createWithTexture(solidTexture(24, 120));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.expected) << c.factor;
        EXPECT_EQ(sprite->getTexture()->getContentSize(c.factor), c.expected) << c.factor;
        EXPECT_EQ(sprite->getAnchorPoint(), Point(0.5f, 0.5f));
    }
}

TEST_F(SpriteTest, DrawsOneQuadInItsColourAndOpacity)
{
    RefPtr<Node> root = Node::create();
    Texture* texture = solidTexture(4, 2);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(100, 100);
    sprite->setColor(Color3B(10, 20, 30));
    sprite->setOpacity(128);
    root->addChild(sprite);

    struct Case {
        bool flipX, flipY;
        // Texture coordinates expected at the quad's left and bottom edges; the right and top ones
        // are 1 minus these. v runs downwards through the picture, so an unflipped sprite has v =
        // 1 at its bottom.
        float uLeft, vBottom;
    };
    // The 4 x 2 sprite is centred on (100, 100) by its default anchor, so it spans x 98 to 102 and
    // y 99 to 101. The order is bottom-left, bottom-right, top-left, top-right. Flipping must
    // leave these positions alone and change only u and v.
    const Point corners[4] = {{98, 99}, {102, 99}, {98, 101}, {102, 101}};
    RecordingRenderer renderer;
    for (Case c :
         {Case{false, false, 0, 1}, Case{true, false, 1, 1}, Case{false, true, 0, 0}, Case{true, true, 1, 0}}) {
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        const auto& drawn = renderer.record(*root);
        ASSERT_EQ(drawn.size(), 1u);
        EXPECT_EQ(drawn[0].texture, texture);
        for (int i = 0; i < 4; ++i) {
            const Vertex& v = drawn[0].quad.corners[i];
            EXPECT_FLOAT_EQ(v.x, corners[i].x) << i;
            EXPECT_FLOAT_EQ(v.y, corners[i].y) << i;
            EXPECT_EQ(v.color, Color4B(10, 20, 30, 128)) << i;
            // Follows from the corner order: odd indices lie on the right, indices 2 and 3 on top.
            // With flipX alone, corner 1 is right and bottom, so it expects u = 1 - 1 = 0 and v =
            // 1.
            const bool right = i % 2 == 1, top = i >= 2;
            EXPECT_FLOAT_EQ(v.u, right ? 1 - c.uLeft : c.uLeft) << "flip " << c.flipX << c.flipY << " corner " << i;
            EXPECT_FLOAT_EQ(v.v, top ? 1 - c.vBottom : c.vBottom) << "flip " << c.flipX << c.flipY << " corner " << i;
        }
    }
}

TEST_F(SpriteTest, QuadFollowsTheNodeToWorldTransform)
{
    RefPtr<Node> root = Node::create();
    root->setPosition(50, 0);
    root->setRotation(90);
    Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 2));
    sprite->setAnchorPoint({0, 0});
    sprite->setScale(2);
    root->addChild(sprite);
    RecordingRenderer renderer;
    const Quad quad = renderer.record(*root).at(0).quad;
    // Positive rotation is clockwise with y pointing up. The local corner (4, 0) is scaled to (8,
    // 0), turned by 90 degrees to (0, -8) and moved by the root's 50 to (50, -8); the top-left (0,
    // 2) goes through (0, 4) and (4, 0) to (54, 0).
    const Point expected[4] = {{50, 0}, {50, -8}, {54, 0}, {54, -8}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad.corners[i].x, expected[i].x, 1e-4) << i;
        EXPECT_NEAR(quad.corners[i].y, expected[i].y, 1e-4) << i;
    }
}

// A drawn turn shows the node as if turned by its rotation and the turn about its anchor, while
// its transform, box and rotation stay what the rules set: with or without an ignored anchor.
TEST_F(SpriteTest, ADrawnTurnOnlyChangesWhatIsDrawn)
{
    for (bool ignoreAnchor : {false, true}) {
        RefPtr<Node> turned = Node::create();
        RefPtr<Node> reference = Node::create();
        for (Node* parent : {turned.get(), reference.get()}) {
            parent->setContentSize({20, 40});
            // The off-centre anchor, with the uneven scale and the skew below, makes a turn about
            // the wrong point or applied in the wrong order show up in the corners.
            parent->setAnchorPoint({0.5f, 0.9f});
            parent->ignoreAnchorPointForPosition(ignoreAnchor);
            parent->setPosition(100, 200);
            parent->setScale(1.5f, 0.5f);
            parent->setSkewX(3);
            Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 2));
            sprite->setPosition(10, 5);
            parent->addChild(sprite);
        }
        turned->setRotation(30);
        // Taken after the real rotation but before the drawn turn, so the comparisons at the end
        // isolate what setDrawnTurn does.
        const AffineTransform rule = turned->getNodeToParentTransform();
        const Rect box = turned->getBoundingBox();
        turned->setDrawnTurn(12.5f);
        // 30 + 12.5: the reference gets by plain rotation what the other node gets in two parts.
        reference->setRotation(42.5f);

        RecordingRenderer renderer;
        // The quads are copied out, so using the same renderer again for the reference cannot
        // disturb the first result.
        const Quad drawn = renderer.record(*turned).at(0).quad;
        const Quad expected = renderer.record(*reference).at(0).quad;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(drawn.corners[i].x, expected.corners[i].x, 1e-3) << ignoreAnchor << " corner " << i;
            EXPECT_NEAR(drawn.corners[i].y, expected.corners[i].y, 1e-3) << ignoreAnchor << " corner " << i;
        }
        EXPECT_EQ(turned->getRotation(), 30);
        const AffineTransform after = turned->getNodeToParentTransform();
        // Compared exactly, unlike the drawn corners: the transform must be untouched, not merely
        // close.
        EXPECT_TRUE(after.a == rule.a && after.b == rule.b && after.c == rule.c && after.d == rule.d &&
                    after.tx == rule.tx && after.ty == rule.ty);
        EXPECT_EQ(turned->getBoundingBox(), box);
    }
}

TEST_F(SpriteTest, DrawsNothingWhenClearOrWithoutAPicture)
{
    RefPtr<Node> root = Node::create();
    Sprite* clear = Sprite::createWithTexture(solidTexture(2, 2));
    clear->setOpacity(0);
    root->addChild(clear);
    Sprite* blank = Sprite::create();
    root->addChild(blank);
    RecordingRenderer renderer;
    // One empty recording covers both children: the one with a picture but opacity 0, and the one
    // with no texture.
    EXPECT_TRUE(renderer.record(*root).empty());
    EXPECT_EQ(blank->getContentSize(), Size());
}

TEST_F(SpriteTest, ChangingThePictureKeepsTintAndOpacity)
{
    director().setContentScaleFactor(2);
    Sprite* sprite = Sprite::createWithTexture(solidTexture(4, 4));
    sprite->setColor(Color3B(200, 100, 50));
    sprite->setOpacity(77);
    sprite->setTexture(solidTexture(16, 8));
    // 16 x 8 pixels at factor 2. The size follows the new picture, while tint and opacity belong
    // to the sprite and survive the change.
    EXPECT_EQ(sprite->getContentSize(), Size(8, 4));
    EXPECT_EQ(sprite->getColor(), Color3B(200, 100, 50));
    EXPECT_EQ(sprite->getOpacity(), 77);

    ASSERT_TRUE(sprite->setTexture("rgba8_3x2.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(1.5f, 1));
    EXPECT_EQ(sprite->getDisplayColor(), Color4B(200, 100, 50, 77));

    Texture* before = sprite->getTexture();
    EXPECT_FALSE(sprite->setTexture("missing.png"));
    EXPECT_EQ(sprite->getTexture(), before) << "a missing picture changes nothing";
}

TEST_F(SpriteTest, LoadsPicturesThroughTheCacheOncePerFile)
{
    Sprite* first = Sprite::create("rgba8_3x2.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getContentSize(), Size(3, 2));
    // Only the header is read at first: the pixels come when an upload asks for them.
    EXPECT_TRUE(first->getTexture()->getPixels().empty());
    ASSERT_TRUE(first->getTexture()->restorePixels());
    const std::vector<std::uint8_t>& pixels = first->getTexture()->getPixels();
    // 3 x 2 pixels of 4 bytes each. The first two are opaque red and green with alpha 128.
    ASSERT_EQ(pixels.size(), 24u);
    EXPECT_EQ((std::vector<std::uint8_t>(pixels.begin(), pixels.begin() + 8)),
              (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 255, 0, 128}));

    Sprite* second = Sprite::create("Pictures/rgba8_3x2.png");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getTexture(), first->getTexture()) << "same file, same texture";
    EXPECT_EQ(TextureCache::getInstance()->size(), 1u);
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("rgba8_3x2.png"), first->getTexture());
    // Looking up a key never loads: this file is in the folder, but nobody has asked for it
    // through the cache.
    EXPECT_EQ(TextureCache::getInstance()->getTextureForKey("rgb8_3x2.png"), nullptr);
}

TEST_F(SpriteTest, MissingOrUndecodablePicturesGiveNoSprite)
{
    std::ofstream(assets / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    // Checked before the broken file is tried, so the one message is known to come from the
    // missing file.
    EXPECT_EQ(popups, std::vector<std::string>{"Get data from file(missing.png) failed!"});
    EXPECT_EQ(Sprite::create("broken.png"), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    // Failed loads leave no entry behind in the cache.
    EXPECT_EQ(TextureCache::getInstance()->size(), 0u);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& line) {
        return line.find("broken.png: it is no PNG picture") != std::string::npos;
    }));
}

TEST_F(SpriteTest, APictureDamagedPastItsHeaderHasItsSizeAndNoPixels)
{
    std::ifstream good(assets / "rgba8_3x2.png", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(good)), std::istreambuf_iterator<char>());
    // The signature and the size chunk survive; the picture's data does not.
    bytes.resize(33);
    // The 33 bytes kept are the 8-byte PNG signature and the 25-byte IHDR chunk (4 length, 4 type,
    // 13 data, 4 checksum). Reading the size therefore succeeds and a 3 x 2 sprite is made; the
    // damage shows only once restorePixels decodes the rest.
    std::ofstream(assets / "damaged.png", std::ios::binary) << bytes << "not a picture any more";
    Sprite* damaged = Sprite::create("damaged.png");
    ASSERT_NE(damaged, nullptr);
    EXPECT_EQ(damaged->getContentSize(), Size(3, 2));
    EXPECT_FALSE(damaged->getTexture()->restorePixels());
    ASSERT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("damaged.png: cannot decode its pixels"), std::string::npos) << logLines.back();
}

TEST_F(SpriteTest, PicturesForLayoutStandInBlankWhenMissingOrUndecodable)
{
    std::ofstream(assets / "broken.png", std::ios::binary) << "\x89PNG\r\n\x1a\n not really";
    for (const char* name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(name);
        // Where Sprite::create gives null for these files, this gives a sprite with no texture and
        // zero size, and the log still names the file.
        Sprite* blank = Sprite::createOrBlank(name);
        ASSERT_NE(blank, nullptr);
        EXPECT_EQ(blank->getTexture(), nullptr);
        EXPECT_EQ(blank->getContentSize(), Size());
        ASSERT_FALSE(logLines.empty());
        EXPECT_NE(logLines.back().find(name), std::string::npos) << logLines.back();
    }
    EXPECT_EQ(Sprite::createOrBlank("rgba8_3x2.png")->getContentSize(), Size(3, 2));
}

TEST_F(SpriteTest, ReloadDecodesAgainIntoTheSameTextures)
{
    // Held by a RefPtr so the same object can be compared across both reloads.
    RefPtr<Texture> texture = TextureCache::getInstance()->addImage("rgba8_3x2.png");
    ASSERT_TRUE(texture);
    const unsigned generation = texture->getGeneration();
    fs::copy_file(assets / "rgb8_3x2.png", assets / "rgba8_3x2.png", fs::copy_options::overwrite_existing);

    TextureCache::getInstance()->reloadAllTextures();
    EXPECT_EQ(TextureCache::getInstance()->addImage("rgba8_3x2.png"), texture.get());
    EXPECT_EQ(texture->getGeneration(), generation + 1);
    // Byte 7 is the alpha of the second pixel: 128 in the old file, 255 in the one copied over it.
    EXPECT_EQ(texture->getPixels()[7], 255) << "the new file's opaque green";

    fs::remove(assets / "rgba8_3x2.png");
    TextureCache::getInstance()->reloadAllTextures();
    EXPECT_EQ(texture->getPixels().size(), 24u) << "a file gone since keeps its pixels";
    // The failed reload does not count as a new generation, because the pixels did not change.
    EXPECT_EQ(texture->getGeneration(), generation + 1);
}

TEST_F(SpriteTest, UnusedTexturesAreDroppedHeldOnesKept)
{
    TextureCache* cache = TextureCache::getInstance();
    RefPtr<Sprite> held = Sprite::create("rgba8_3x2.png");
    cache->addImage("gray1_3x2.png");
    // Without this step the pool would still hold the grey texture, and it would not count as
    // unused.
    step(); // the pool lets go
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->size(), 1u);
    EXPECT_EQ(cache->getTextureForKey("rgba8_3x2.png"), held->getTexture());
    EXPECT_EQ(cache->getTextureForKey("gray1_3x2.png"), nullptr);
    // Unlike removeUnusedTextures, this empties the cache even of textures in use; the sprite's
    // own reference keeps its texture alive.
    cache->removeAllTextures();
    EXPECT_EQ(cache->size(), 0u);
    EXPECT_EQ(held->getTexture()->getPixelsWide(), 3) << "the sprite still holds its texture";
}

TEST_F(SpriteTest, LeavingASceneDropsThePicturesOnlyItShowed)
{
    Scene* first = Scene::create();
    first->addChild(Sprite::create("rgba8_3x2.png"));
    first->addChild(Sprite::create("gray1_3x2.png"));
    director().runWithScene(first);
    step();
    Scene* second = Scene::create();
    // The grey picture is requested while the first scene still shows it, so it has a holder
    // throughout the change.
    second->addChild(Sprite::create("gray1_3x2.png"));
    director().replaceScene(second);
    step();
    TextureCache* cache = TextureCache::getInstance();
    // The test never calls removeUnusedTextures itself: changing the scene has to do the dropping.
    EXPECT_EQ(cache->getTextureForKey("rgba8_3x2.png"), nullptr);
    EXPECT_NE(cache->getTextureForKey("gray1_3x2.png"), nullptr);
}

TEST_F(SpriteTest, TextureRejectsPixelsThatDoNotFitItsSize)
{
    EXPECT_EQ(Texture::create(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    // No bytes is exactly what 0 x 2 pixels need, so here it is the zero side that is refused, not
    // the byte count.
    EXPECT_EQ(Texture::create(0, 2, {}), nullptr);
    Texture* texture = solidTexture(2, 2);
    texture->setPixels(std::vector<std::uint8_t>(3));
    // The 3 bytes are ignored: the old 16 stay and the generation does not move. Only a buffer of
    // the right length counts as a change.
    EXPECT_EQ(texture->getPixels().size(), 16u);
    EXPECT_EQ(texture->getGeneration(), 0u);
    texture->setPixels(std::vector<std::uint8_t>(16, 9));
    EXPECT_EQ(texture->getGeneration(), 1u);
    EXPECT_EQ(texture->getPixels()[0], 9);
}
