#include "engine/render/Renderer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"

#include "RecordingRenderer.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

Texture* solid(int wide, int high)
{
    return Texture::create(wide, high, std::vector<std::uint8_t>(static_cast<std::size_t>(wide * high * 4), 255));
}

class RendererTest : public EngineFixture {};

// Parked off the screen, a picture of another texture between two of one neither draws nor
// splits their batch; one that reaches onto the screen by a pixel still draws.
TEST_F(RendererTest, QuadsWhollyOffTheScreenAreDroppedBeforeBatching)
{
    RefPtr<Texture> shared = solid(10, 10);
    RefPtr<Texture> other = solid(10, 10);
    RefPtr<Scene> scene = Scene::create();
    struct Place {
        Texture* texture;
        Point at;
    };
    const Place places[] = {
        {shared, {100, 100}}, {other, {-400, 100}}, {other, {100, 1100}}, {shared, {200, 100}}, {other, {772, 500}}};
    for (const Place& p : places) {
        Sprite* sprite = Sprite::createWithTexture(p.texture);
        sprite->setPosition(p.at);
        scene->addChild(sprite);
    }
    RecordingRenderer renderer;
    const auto& drawn = renderer.record(*scene);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].texture, shared.get());
    EXPECT_EQ(drawn[1].texture, shared.get());
    EXPECT_EQ(drawn[2].texture, other.get());
    const FrameStats& stats = renderer.lastFrameStats();
    EXPECT_EQ(stats.drawCalls, 2);
    EXPECT_EQ(stats.quads, 3);
    EXPECT_EQ(stats.textures, 2);
    EXPECT_EQ(stats.textureBytes, 2u * 10 * 10 * 4);
}

} // namespace
