#pragma once

#include "engine/base/Geometry.h"

#include <functional>

namespace engine {
class MenuItem;
class Node;
class ParticleSystem;
class Sprite;
} // namespace engine

// The salon's last screen, in the salon itself: the end backdrop with its snow, the frame that
// swings in around the girl and goes into the album, and the share, replay and album buttons.
class SalonPortrait {
public:
    // What the portrait's buttons do; the salon decides.
    struct ButtonActions {
        std::function<void()> share;
        std::function<void()> replay;
        std::function<void()> album;
    };

    // Turns the salon layer, whose picture is the background, into the portrait; the shelf
    // slides away.
    void show(engine::Node& salon, engine::Sprite* background, const engine::Size& sceneSize, engine::Sprite* shelf,
              const ButtonActions& actions);

    engine::ParticleSystem* getSnow() const { return snow_; }
    engine::Sprite* getFrame() const { return frame_; }
    engine::MenuItem* getShareButton() const { return shareButton_; }
    engine::MenuItem* getReplayButton() const { return replayButton_; }
    engine::MenuItem* getAlbumButton() const { return albumButton_; }

private:
    void addButtons(engine::Node& salon, const ButtonActions& actions);
    // The framed portrait, without the HUD and the buttons, goes into the album.
    void keep();

    engine::Sprite* background_ = nullptr;
    engine::ParticleSystem* snow_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::MenuItem* shareButton_ = nullptr;
    engine::MenuItem* replayButton_ = nullptr;
    engine::MenuItem* albumButton_ = nullptr;
};
