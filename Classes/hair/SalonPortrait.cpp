/*
 * Turns the running salon layer into its closing screen in one call to show, then takes the album
 * picture a moment later. The delay runs as an action on the salon layer and calls keep through a
 * captured this, so the object has to live until that action has fired or been stopped. Snow and
 * frame are children of the background, while the buttons' menu is a child of the salon: keep
 * hands over only the background, which leaves the buttons out of the picture.
 */
#include "hair/SalonPortrait.h"

#include "album/PortraitAlbum.h"
#include "scenes/Backdrop.h"

#include "bridge/GoogleAnalyticsX.h"
#include "core/SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <cmath>

using namespace engine;

namespace {

constexpr int kFrameZ = 1;
constexpr int kMenuZ = 1;
constexpr float kShelfLeaveTime = 1;
constexpr float kFrameScaleTime = 0.5f;
// Also the wait before the album picture is taken, so it must not drop below kFrameScaleTime, or
// the frame would be kept while still growing.
constexpr float kFrameTurnTime = 1;
constexpr float kFrameStartAngle = 45;

// Pulses a button for ever between a little larger and a little smaller.
void pulse(Node* node, float growTime, float shrinkTime)
{
    node->runAction(
        RepeatForever::create(Sequence::create(ScaleTo::create(growTime, 1.05f), ScaleTo::create(shrinkTime, 0.95f))));
}

} // namespace

void SalonPortrait::show(Node& salon, Sprite* background, const Size& sceneSize, Sprite* shelf,
                         const ButtonActions& actions)
{
    background_ = background;
    if (!Backdrop::show(background_, "5_EndScene/bg.png")) log("SalonPortrait: no portrait backdrop");
    shelf->runAction(MoveTo::create(kShelfLeaveTime, Point(sceneSize.width * 0.5f, -sceneSize.height * 0.5f)));
    GoogleAnalyticsX::GA_sendScreenMeasurement("Final Screen");

    snow_ = ParticleSystem::create("Particles/snowParticle.plist");
    if (snow_) {
        snow_->setDuration(-1);
        snow_->setPosition(sceneSize.width * 0.5f, sceneSize.height * 0.5f);
        snow_->setScale(1.0f / Director::getInstance()->getContentScaleFactor());
        background_->addChild(snow_);
    }

    frame_ = Sprite::createOrBlank("5_EndScene/frame.png");
    Backdrop::surround(frame_, "5_EndScene/frame.png", Backdrop::Bottom);
    frame_->setPosition(sceneSize.width * 0.5f, frame_->getContentSize().height * 0.5f);
    frame_->setScale(0);
    frame_->setRotation(kFrameStartAngle);
    background_->addChild(frame_, kFrameZ);
    // Both run together: after 0.5 seconds the frame has its full size but is still tilted by 22.5
    // degrees.
    frame_->runAction(Spawn::create(ScaleTo::create(kFrameScaleTime, 1), RotateTo::create(kFrameTurnTime, 0)));
    // Kept once the frame has swung into place.
    salon.runAction(Sequence::create(DelayTime::create(kFrameTurnTime), CallFunc::create([this] { keep(); })));

    addButtons(salon, actions);
    SoundManager::sharedSoundManager()->playCeleberationSound();
    // The portrait is the salon's last screen: the salon's backdrop and a picker board closed
    // before need not wait in memory for the next scene.
    TextureCache::getInstance()->removeUnusedTextures();
}

void SalonPortrait::addButtons(Node& salon, const ButtonActions& actions)
{
    const Size window = Director::getInstance()->getWinSize();
    // The portrait's buttons stand in a row, each 1.2 of its left neighbour's widths further on.
    float x = window.width * 0.19f;
    // Each call moves x on, so the order of the calls is the order from left to right: a button
    // 100 wide at x = 190 puts the next at 310.
    const auto inRow = [&](const char* picture, std::function<void()> action, float grow, float shrink) {
        // The callback holds its own copy of the action, which must be set, since calling an empty
        // std::function throws.
        auto* item = MenuItemImage::create(picture, picture, [action](Ref*) { action(); });
        item->setPosition(x, window.height * 0.1f);
        x = item->getPositionX() + 1.2f * item->getContentSize().width;
        pulse(item, grow, shrink);
        return item;
    };
    shareButton_ = inRow("Buttons/share.png", actions.share, 0.5f, 0.5f);
    replayButton_ = inRow("Buttons/replay.png", actions.replay, 0.6f, 0.4f);
    albumButton_ = inRow("Buttons/buttonAlbum.png", actions.album, 0.6f, 0.4f);

    Menu* menu = Menu::create(shareButton_, replayButton_, albumButton_);
    menu->setPosition(0, 0);
    salon.addChild(menu, kMenuZ);
}

void SalonPortrait::keep()
{
    const Rect box = frame_->getWorldBoundingBox();
    // The edges are rounded and the size is taken from them: 10.4 to 110.6 becomes 10 to 111, 101
    // wide, where rounding the width itself would give 100.
    const Point low(std::round(box.minX()), std::round(box.minY()));
    const Point high(std::round(box.maxX()), std::round(box.maxY()));
    PortraitAlbum::shared()->keep(background_, Rect(low.x, low.y, high.x - low.x, high.y - low.y));
}
