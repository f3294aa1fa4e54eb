/*
 * Gives scene tests a game whose time is fixed and whose sounds, host calls and message boxes land
 * in members they can read. A test stores what earlier runs would have left, calls startGame(),
 * then runs a scene; the order matters because startGame() works from the store and drops the
 * calls recorded so far. The remaining helpers tap nodes and search the node tree, handing back
 * raw pointers that keep nothing alive.
 */
#pragma once

#include "support/EngineFixture.h"

#include "ads/BriskAdServiceX.h"
#include "app/AppDelegate.h"
#include "bonus/DailyBonus.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "privacy/ParentalGate.h"

#include "engine/director/Director.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Clock.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Jni.h"
#include "engine/services/MessageBox.h"
#include "engine/services/RecordingAudioBackend.h"
#include "engine/services/SettingsStore.h"
#include "engine/services/TextureCache.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The scenes as the game runs them: a headless director on a set clock, every call into Java
// and every sound recorded, message boxes caught, the ad service on. startGame() is a new
// process on the same device: it reads the stored state afresh, as start-up does.
class SceneFixture : public EngineFixture {
protected:
    static constexpr std::int64_t kNowSeconds = 1700000000;
    static constexpr std::int64_t kDaySeconds = 86400;

    void SetUp() override
    {
        // The base goes first, and a derived fixture's SetUp() must likewise call this one before
        // it runs a scene.
        EngineFixture::SetUp();
        engine::Clock::set({kNowSeconds, 0});
        audio_ = std::make_shared<engine::RecordingAudioBackend>();
        engine::AudioEngine::getInstance()->setBackend(audio_);
        // The call is recorded before onCall_ runs, so a test's hook already finds it at the end
        // of calls_.
        engine::Jni::setCallObserver([this](const engine::HostCall& call) {
            calls_.push_back(call);
            if (onCall_) onCall_(call);
        });
        engine::MessageBox::setPresenter(
            [this](const std::string& title, const std::string& text) { boxes_.emplace_back(title, text); });
        // Comes after the observer is set, so host calls made while the ad service starts are
        // recorded as well, until startGame() clears them.
        BriskAdServiceX::sharedBriskAdServiceX()->BAS_Initialize();
    }

    engine::SettingsStore& settings() { return *engine::SettingsStore::getInstance(); }

    // What earlier runs on this device left in the store.
    void storeLastUnlock(std::int64_t secondsAgo)
    {
        // The store keeps milliseconds as text: 60 seconds ago becomes 1699999940000, which needs
        // the 64-bit type.
        settings().setString("DLB_CCDefaults_Key_LastOpened", std::to_string((kNowSeconds - secondsAgo) * 1000));
    }
    void storeEarlierStart(int sessionCount = 0)
    {
        settings().setBool("isAfterFirstSession", true);
        settings().setInteger("GameSessionCount", sessionCount);
    }

    void startGame()
    {
        // Flushed first, so that values a test has just set are written out before the game's
        // state is dropped. The bonus is initialized before the items are registered, because
        // initializing leaves its list empty. Only calls_ is cleared at the end; recorded sounds
        // and message boxes stay.
        settings().flush();
        GameManager::purgeSharedGameManager();
        DailyBonus::dailyLoginBouns()->initializeDailyLoginBonus();
        AppDelegate::registerDailyBonusItems();
        calls_.clear();
    }

    // Runs the scene and its first frame; the layer the scene holds.
    template <typename Layer>
    Layer* run(engine::Scene* scene)
    {
        director().runWithScene(scene);
        step();
        // Null when the scene has no children or its first child is not a Layer, so a wrong
        // template argument shows as null, not as a bad pointer.
        return scene && !scene->getChildren().empty() ? dynamic_cast<Layer*>(scene->getChildren().at(0)) : nullptr;
    }

    // For the scene the director has moved on to by itself, where run() would start one.
    template <typename Layer>
    Layer* runningLayer()
    {
        engine::Scene* scene = director().getRunningScene();
        return scene && !scene->getChildren().empty() ? dynamic_cast<Layer*>(scene->getChildren().at(0)) : nullptr;
    }

    std::vector<engine::HostCall> callsTo(const std::string& method) const
    {
        std::vector<engine::HostCall> found;
        std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(found),
                     [&](const engine::HostCall& c) { return c.method == method; });
        return found;
    }
    int eventCount(const std::string& category, const std::string& action, const std::string& label) const
    {
        const std::vector<std::string> wanted{category, action, label};
        int count = 0;
        // Each comparison adds 0 or 1. The whole argument list must match in order, so an event
        // with a further argument does not count.
        for (const auto& call : callsTo("GASendEvent")) count += call.arguments == wanted;
        return count;
    }
    std::vector<std::string> methods() const
    {
        std::vector<std::string> names;
        for (const auto& call : calls_) names.push_back(call.method);
        return names;
    }

    // A node's box on the screen, for nodes under no scaled or turned parent.
    static engine::Rect screenBox(const engine::Node* node)
    {
        // The bounding box is in the parent's space, so its origin goes through the parent, which
        // must not be null. The size is not converted, hence the limit to unscaled parents.
        const engine::Rect box = node->getBoundingBox();
        return engine::Rect(node->getParent()->convertToWorldSpace(box.origin), box.size);
    }
    // Taps the centre of an on-screen node; tapNode then lets a frame pass.
    void pressNode(const engine::Node* node) { tap(worldOf(node)); }
    void tapNode(const engine::Node* node)
    {
        pressNode(node);
        step();
    }
    // Taps the parental gate's key for one digit.
    void pressGateKey(const ParentalGate* gate, int digit)
    {
        // Returning the void call ends the search at the first matching key, so FAIL() is reached
        // only when no key has the digit.
        for (engine::MenuItemImage* key : gate->getKeys())
            if (gate->digitOf(key) == digit) return tapNode(key);
        FAIL() << "no key for " << digit;
    }

    // Looks at direct children only, in the parent's order, and takes subclasses of T as well.
    template <typename T>
    static std::vector<T*> childrenOf(const engine::Node* parent)
    {
        std::vector<T*> found;
        for (const auto& child : parent->getChildren())
            if (T* typed = dynamic_cast<T*>(child.get())) found.push_back(typed);
        return found;
    }

    static engine::Texture* picture(const std::string& file)
    {
        return engine::TextureCache::getInstance()->addImage(file);
    }
    static bool shows(const engine::Node* node, const std::string& file)
    {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
        // Sprites cut from a shared sheet can have the same texture, so a sprite with a frame is
        // compared by picture name. Others are compared by texture pointer, which works because
        // the cache gives one texture per file.
        if (sprite && sprite->getSpriteFrame()) return sprite->getPictureName() == file;
        return sprite && sprite->getTexture() && sprite->getTexture() == picture(file);
    }
    static bool buttonShows(const engine::MenuItemSprite* item, const std::string& file)
    {
        return item && shows(item->getNormalImage(), file);
    }

    std::shared_ptr<engine::RecordingAudioBackend> audio_;
    std::vector<engine::HostCall> calls_;
    // Optional hook for a test, empty unless set.
    std::function<void(const engine::HostCall&)> onCall_;
    // Title and text of each message box, in the order shown.
    std::vector<std::pair<std::string, std::string>> boxes_;
};
