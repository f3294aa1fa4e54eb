#pragma once

#include "support/EngineFixture.h"

#include "core/GameManager.h"
#include "core/SoundManager.h"

#include "engine/director/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/services/TextureCache.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// What opens a picker: it records what the picker hands back.
class Opener {
public:
    void picked(engine::Ref* object) { picks.push_back(object); }
    void ended() { ++ends; }

    std::vector<engine::Ref*> picks;
    int ends = 0;
};

// A headless engine with a fresh catalogue, the sounds and log lines recorded and message boxes
// caught; show() runs a scene holding one layer, as the salon holds its pickers.
class PickerFixture : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        audio_ = std::make_shared<engine::RecordingAudioBackend>();
        engine::AudioEngine::getInstance()->setBackend(audio_);
        engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        engine::MessageBox::setPresenter(
            [this](const std::string& title, const std::string&) { boxTitles_.push_back(title); });
    }

    // Runs a new scene holding `layer` at `zOrder`, and its first frame.
    void show(engine::Node* layer, int zOrder = 0)
    {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(layer, zOrder);
        director().runWithScene(scene);
        step();
    }

    // Taps the centre of a node that is on screen, then lets a frame pass.
    void tapNode(const engine::Node* node)
    {
        tap(worldOf(node));
        step();
    }

    static bool shows(const engine::Node* node, const std::string& file)
    {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        return sprite && sprite->getTexture() &&
               sprite->getTexture() == engine::TextureCache::getInstance()->addImage(file);
    }
    static bool buttonShows(const engine::Node* button, const std::string& file)
    {
        const auto* item = dynamic_cast<const engine::MenuItemSprite*>(button);
        return item && shows(item->getNormalImage(), file);
    }

    // The padlock sprites hung on a button.
    static std::vector<engine::Sprite*> padlocksOn(const engine::Node* button)
    {
        std::vector<engine::Sprite*> found;
        for (const auto& child : button->getChildren())
            if (shows(child.get(), "DailyBonus/lock.png")) found.push_back(static_cast<engine::Sprite*>(child.get()));
        return found;
    }

    std::size_t clicks() const
    {
        const auto& played = audio_->effectsPlayed();
        return static_cast<std::size_t>(std::count_if(played.begin(), played.end(), [](const auto& effect) {
            return effect.path == engine::FileUtils::getInstance()->fullPathForFilename("Sounds/btn_click.wav");
        }));
    }

    std::shared_ptr<engine::RecordingAudioBackend> audio_;
    std::vector<std::string> logLines_;
    std::vector<std::string> boxTitles_;
    Opener opener_;
};
