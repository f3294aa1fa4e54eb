/*
 * Points the engine's file lookup at a picture folder of the test's own, then puts the earlier
 * settings back.
 */
#pragma once

#include "engine/services/FileUtils.h"
#include "engine/services/TextureCache.h"

#include "support/EngineFixture.h"

#include <filesystem>
#include <string>

// Pictures written for each test into a private asset directory, with the texture cache empty
// before and after.
class PictureFolderFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        assets = std::filesystem::path(writableDir()) / "Pictures";
        std::filesystem::create_directories(assets);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        // Both settings are read before either is changed, because TearDown restores exactly these
        // values.
        savedRoot_ = files->getResourceRoot();
        savedAssets_ = files->getAssetDirectory();
        files->setResourceRoot(writableDir());
        files->setAssetDirectory("Pictures");
        // The cache is shared by the whole process, so a texture left by an earlier test could
        // answer for a file of the same name here.
        engine::TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override
    {
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setResourceRoot(savedRoot_);
        engine::FileUtils::getInstance()->setAssetDirectory(savedAssets_);
        EngineFixture::TearDown();
    }

    std::filesystem::path assets;

private:
    std::string savedRoot_, savedAssets_;
};
