#include "app/AppDelegate.h"

#include "core/GameManager.h"
#include "core/PictureSheets.h"
#include "core/SoundManager.h"

#include "ads/BriskAdServiceX.h"
#include "album/PortraitAlbum.h"
#include "bonus/DailyBonus.h"
#include "bridge/BuildSettings.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/SecretMask.h"
#include "scenes/MainMenuScene.h"

#include "engine/director/Director.h"
#include "engine/director/GLView.h"
#include "engine/services/FileUtils.h"
#include "engine/services/Jni.h"
#include "engine/services/Log.h"

#include <cstddef>

using namespace engine;

namespace {

enum class Shelf { Characters, HairColors, Addons, Glasses, Pins, Flowers, Caps };

struct BonusItem {
    Shelf shelf;
    std::size_t index;
};

// Girl_2, Girl_4, colours 9 to 12, add-ons 5 and 6, then glasses, pins, flowers and caps 7 and 8.
constexpr BonusItem kBonusItems[] = {
    {Shelf::Characters, 1},  {Shelf::Characters, 3},  {Shelf::HairColors, 8}, {Shelf::HairColors, 9},
    {Shelf::HairColors, 10}, {Shelf::HairColors, 11}, {Shelf::Addons, 4},     {Shelf::Addons, 5},
    {Shelf::Glasses, 6},     {Shelf::Glasses, 7},     {Shelf::Pins, 6},       {Shelf::Pins, 7},
    {Shelf::Flowers, 6},     {Shelf::Flowers, 7},     {Shelf::Caps, 6},       {Shelf::Caps, 7},
};

BaseItem* shelfItem(const GameManager& manager, const BonusItem& entry)
{
    switch (entry.shelf) {
    case Shelf::Characters: return manager.getCharacters().at(entry.index);
    case Shelf::HairColors: return manager.getHairColors().at(entry.index);
    case Shelf::Addons: return manager.getAddons().at(entry.index);
    case Shelf::Glasses: return manager.getGlasses().at(entry.index);
    case Shelf::Pins: return manager.getPins().at(entry.index);
    case Shelf::Flowers: return manager.getFlowers().at(entry.index);
    case Shelf::Caps: return manager.getCaps().at(entry.index);
    }
    return nullptr;
}

// The window is the design canvas fitted whole inside the surface, one pixel a point, so nothing
// laid out on the canvas falls off a phone's narrow screen; pictures are drawn for a canvas 1024
// high, and the content scale maps that onto the window's height.
void fitWindowToSurface(Director& director)
{
    const GLView* view = GLView::getInstance();
    if (!view) {
        log("AppDelegate: no drawing surface yet; keeping the window at %gx%g", double(director.getWinSize().width),
            double(director.getWinSize().height));
    }
    const Size frame = view ? view->getFrameSize() : director.getWinSize();
    director.fitWindowInSurface(frame, Size(GameManager::kDesignWidth, GameManager::kDesignHeight));
    director.setContentScaleFactor(GameManager::kDesignHeight / director.getWinSize().height);
}

} // namespace

bool AppDelegate::applicationDidFinishLaunching()
{
    FileUtils::getInstance()->setAssetDirectory("Images");
    PictureSheets::declare();
    Director* director = Director::getInstance();
    fitWindowToSurface(*director);
    director->setAnimationInterval(1.0 / 60);
    // Hosts that log their calls into Java must not show the build's ids and keys.
    Jni::setDisplayFilter(&SecretMask::hide);
    GoogleAnalyticsX::GA_initServices(BuildSettings::kTrackingId);
    registerDailyBonusItems();
    director->runWithScene(MainMenuScene::scene());
    BriskAdServiceX::sharedBriskAdServiceX()->BAS_StartUp();
    return true;
}

void AppDelegate::registerDailyBonusItems()
{
    const GameManager& manager = *GameManager::sharedGameManager();
    DailyBonus* bonus = DailyBonus::dailyLoginBouns();
    for (const BonusItem& entry : kBonusItems) bonus->addBonusItem(shelfItem(manager, entry));
}

// The game may quit in the frame the portrait is kept: what the album's worker has to say still
// reaches the log.
AppDelegate::~AppDelegate() { PortraitAlbum::shared()->finishWriting(); }

void AppDelegate::applicationDidEnterBackground()
{
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    Director::getInstance()->pause();
}

void AppDelegate::applicationWillEnterForeground()
{
    Director::getInstance()->resume();
    SoundManager::sharedSoundManager()->resumeBackgroundMusic();
}

Application* engine::createApplication() { return new AppDelegate(); }
