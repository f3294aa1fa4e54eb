#pragma once

#include "tests/support/EngineFixture.h"

#include "engine/director/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Keeps every batch of the last frame with its clip, so tests see what was drawn where.
class BatchRecorder : public engine::Renderer {
public:
    struct Drawn {
        const engine::Texture* texture;
        engine::BlendMode blend;
        bool clipped;
        engine::Rect clip;
        std::vector<engine::Quad> quads;
    };
    const std::vector<Drawn>& batches() const { return batches_; }
    int clipPushes() const { return clipPushes_; }

protected:
    void onBeginFrame(engine::Size, engine::Color4B) override { batches_.clear(); }
    void drawBatch(const Batch& batch) override
    {
        batches_.push_back({batch.texture, batch.blend, batch.clipped, batch.clip,
                            std::vector<engine::Quad>(batch.quads, batch.quads + batch.count)});
        if (batch.clipped) ++clipPushes_;
    }
    void onEndFrame() override {}

private:
    std::vector<Drawn> batches_;
    int clipPushes_ = 0;
};

// A running scene to put widgets in, and a recorder to draw it through.
class WidgetFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene_ = engine::Scene::create();
        director().runWithScene(scene_);
        director().setRenderer(&recorder_);
        step();
    }
    void TearDown() override
    {
        director().setRenderer(nullptr);
        EngineFixture::TearDown();
    }

    engine::Scene* scene() const { return scene_; }
    // Draws one frame and gives its batches.
    const std::vector<BatchRecorder::Drawn>& drawFrame()
    {
        step();
        return recorder_.batches();
    }

    // A plain picture of the given pixel size in one colour.
    static engine::Texture* solidTexture(int wide, int high, engine::Color4B color = {255, 255, 255, 255})
    {
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < wide * high; ++i) rgba.insert(rgba.end(), {color.r, color.g, color.b, color.a});
        return engine::Texture::create(wide, high, std::move(rgba), "solid");
    }
    static engine::Sprite* solidSprite(float wide, float high)
    {
        return engine::Sprite::createWithTexture(solidTexture(static_cast<int>(wide), static_cast<int>(high)));
    }

    // The game's bundled font when it is there, else a system font every test machine has.
    static std::string testFont()
    {
        const std::string bundled = std::string(TRESSLY_SOURCE_DIR) + "/Images/Fonts/LiberationSans-Regular.ttf";
        return std::filesystem::exists(bundled) ? bundled : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    }

    // Writes a file into the test's own directory and gives its absolute path.
    std::string writeFile(const std::string& name, const std::string& content) const
    {
        const std::string path = (std::filesystem::path(writableDir()) / name).string();
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

private:
    engine::Scene* scene_ = nullptr;
    BatchRecorder recorder_;
};
