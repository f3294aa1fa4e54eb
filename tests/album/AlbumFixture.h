#pragma once

#include "scenes/SceneFixture.h"

#include "album/PortraitAlbum.h"

#include "engine/services/Log.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// A game on a fresh device whose log lines are kept, with helpers to fill the album folder by
// hand the way earlier runs (or other programs) would have left it.
class AlbumFixture : public SceneFixture {
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
    }
    void TearDown() override
    {
        album().finishWriting();
        engine::setLogSink({});
        SceneFixture::TearDown();
    }

    static PortraitAlbum& album() { return *PortraitAlbum::shared(); }
    std::filesystem::path folder() const { return album().folder(); }
    std::vector<std::string> filesInFolder() const
    {
        std::vector<std::string> names;
        if (!std::filesystem::exists(folder())) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder()))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    void writeFile(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories(folder());
        std::ofstream(folder() / name, std::ios::binary) << bytes;
    }
    // A real portrait file copied under another number.
    void copyPortrait(const std::string& from, unsigned number) const
    {
        std::filesystem::copy_file(folder() / from, folder() / PortraitAlbum::nameFor(number),
                                   std::filesystem::copy_options::overwrite_existing);
    }
    bool logged(const std::string& part) const
    {
        for (const std::string& line : logLines_)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<std::string> logLines_;
};
