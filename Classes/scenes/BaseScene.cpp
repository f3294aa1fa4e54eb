/*
 * Gives the game's scenes their common ground: the background, the drop-down menu, the navigation
 * buttons, the daily bonus sign, sparkles, and one guarded way to change scene. The window size
 * serves as the scene size until a background is set, and the bonus sign is placed by that size,
 * so the background should come first. Button presses come back as calls on the scene, and two
 * flags remember whether the drop-down is open and whether the sign is up. Replay, next and back
 * have no working version here, so a scene that shows those buttons needs its own.
 */
#include "scenes/BaseScene.h"

#include "engine/nodes/TouchShield.h"
#include "scenes/Backdrop.h"
#include "scenes/MainMenuScene.h"
#include "scenes/ScreenPins.h"

#include "bridge/BuildSettings.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/ScreenshotX.h"
#include "bridge/ViralX.h"
#include "core/SoundManager.h"
#include "privacy/AppExit.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/ProgressTimer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Log.h"
#include "engine/services/MessageBox.h"
#include "engine/services/TextureCache.h"

#include <string>

using namespace engine;

namespace {

constexpr const char* kHudPicture = "Buttons/menu-button.png";
constexpr const char* kSoundOnPicture = "Buttons/sound-on-button.png";
constexpr const char* kSoundOffPicture = "Buttons/sound-off-button.png";
constexpr const char* kSparkles = "Particles/sparkles.plist";
constexpr const char* kPopUpPicture = "DailyBonus/play-daily-to-unlock.png";
constexpr float kDropDownTime = 0.5f;
// The share of the opening after which a drop-down button is clear of the toggle and half
// faded in.
constexpr float kDropDownTouchableAt = 0.5f;
constexpr float kPopUpMoveTime = 0.4f;
constexpr float kPopUpHoldTime = 2.0f;
// Above the bonus sign at 20 and the menus at 1, so the flash whitens them too.
constexpr int kFlashZ = 99;
constexpr int kPopUpZ = 20;

Size winSize() { return Director::getInstance()->getWinSize(); }

// A button with one picture for both its looks, calling a no-argument operation of the scene.
template <typename Scene>
MenuItemImage* button(const char* picture, Scene* scene, void (Scene::*operation)())
{
    // The scene is captured as a plain pointer, so the button must not outlive it; the buttons
    // made here sit in menus that are children of the scene's layer.
    return MenuItemImage::create(picture, picture, [scene, operation](Ref*) { (scene->*operation)(); });
}

std::string shareText()
{
    return std::string("Hey check out Tressly from #Lollux on #Android\n") + "Download now " +
           BuildSettings::kShareDownloadLink + "\n" + "More at " + BuildSettings::kShareSocialLink;
}

} // namespace

bool BaseScene::init()
{
    if (!Layer::init()) return false;
    setKeypadEnabled(true);
    sceneSize_ = winSize();
    hudOpen_ = false;
    return true;
}

Scene* BaseScene::sceneWith(Layer* layer, const char* sceneName)
{
    // A failed layer still yields a scene, so a transition or a scene change built on the result
    // has something to show.
    Scene* scene = Scene::create();
    if (!layer) log("%s: the scene could not be built; an empty scene stands in", sceneName);
    if (scene && layer) scene->addChild(layer);
    return scene;
}

void BaseScene::changeScene(const std::function<Scene*()>& build)
{
    Director* director = Director::getInstance();
    // The check comes before build() runs, so a dropped change never constructs the scene it would
    // have shown. Callers should therefore do their building inside the function they pass.
    if (director->isSceneChangePending()) {
        log("BaseScene: a scene change is already on its way; this one is dropped");
        return;
    }
    director->replaceScene(build());
}

void BaseScene::addPictures(std::vector<RefPtr<Texture>>& pictures) const
{
    Layer::addPictures(pictures);
    // Pictures no node shows yet are missing from what the layer reports, so the noted ones are
    // added to the same list.
    for (const RefPtr<Texture>& picture : picturesShownLater_) addPicture(pictures, picture.get());
}

void BaseScene::showsLater(std::initializer_list<const char*> pictures)
{
    // The member list holds a reference to each picture, so they stay loaded between this call and
    // the moment a node first uses them.
    for (const char* name : pictures) addPicture(picturesShownLater_, TextureCache::getInstance()->getPicture(name));
}

void BaseScene::whenPicturesIn(std::initializer_list<const char*> pictures, std::function<void()> then)
{
    std::vector<RefPtr<Texture>> textures;
    for (const char* name : pictures) addPicture(textures, TextureCache::getInstance()->getPicture(name));
    // Unlike showsLater, the list is local and handed over whole, so the scene itself keeps no
    // hold on these pictures.
    Director::getInstance()->whenPicturesReady(std::move(textures), std::move(then));
}

Touch* BaseScene::touchOf(const std::vector<Touch*>& touches, int id)
{
    // Null entries are skipped, and null comes back when the finger with this id is not in the
    // batch, so callers must check the result.
    for (Touch* touch : touches)
        if (touch && touch->getId() == id) return touch;
    return nullptr;
}

void BaseScene::setBackground(const char* name)
{
    background_ = Sprite::createOrBlank(name);
    const Size window = winSize();
    background_->setPosition(window.width * 0.5f, window.height * 0.5f);
    Backdrop::surround(background_, name);
    // Without its picture the background still spans the window, so the layout keeps its place.
    if (!background_->getTexture()) background_->setContentSize(window);
    // Read after the fallback above, so a missing picture gives the window's size rather than
    // zero. With a picture larger than the window, the scene size is larger than the window too.
    sceneSize_ = background_->getContentSize();
    addChild(background_, 0);
}

void BaseScene::addHUD()
{
    const Size window = winSize();
    SoundManager* sound = SoundManager::sharedSoundManager();
    hudToggle_ = button(kHudPicture, this, &BaseScene::pauseButtonCallback);
    // With the centre 0.7 of a width in from the right, a gap of 0.2 of a width is left at the
    // edge: a button 100 wide ends 20 short of it.
    hudToggle_->setPosition(window.width - 0.7f * hudToggle_->getContentSize().width, window.height * 0.77f);

    const char* soundPicture = sound->isSoundOn() ? kSoundOnPicture : kSoundOffPicture;
    soundButton_ = button(soundPicture, this, &BaseScene::soundButtonCallback);
    cameraButton_ = button("Buttons/camera-button.png", this, &BaseScene::cameraButtonCallback);
    homeButton_ = button("Buttons/home-button.png", this, &BaseScene::homeButtonCallback);
    replayButton_ = button("Buttons/replay-button.png", this, &BaseScene::replayButtonCallback);
    for (MenuItemImage* item : {soundButton_, cameraButton_, homeButton_, replayButton_}) {
        // All four start stacked on the toggle, hidden and disabled, which is the closed state
        // that hudOpen_ being false stands for.
        item->setPosition(hudToggle_->getPosition());
        item->setVisible(false);
        item->setEnabled(false);
    }
    // The drop-down opens from wherever the toggle stands.
    for (MenuItemImage* item : {hudToggle_, soundButton_, cameraButton_, homeButton_, replayButton_})
        ScreenPins::toTopCorner(item, false);

    hudMenu_ = Menu::create(homeButton_, cameraButton_, soundButton_, hudToggle_, replayButton_);
    hudMenu_->setPosition(0, 0);
    addChild(hudMenu_, 1);
}

void BaseScene::setNavButtons()
{
    const Size window = winSize();
    nextButton_ = button("Buttons/next.png", this, &BaseScene::nextBtnPressed);
    nextButton_->setPosition(window.width - nextButton_->getContentSize().width * 0.5f, window.height * 0.82f);
    // Once this button exists, the device's back key calls prevBtnPressed instead of ending the
    // app.
    backButton_ = button("Buttons/back.png", this, &BaseScene::prevBtnPressed);
    backButton_->setPosition(backButton_->getContentSize().width * 0.5f, nextButton_->getPositionY());

    navigationMenu_ = Menu::create(nextButton_, backButton_);
    navigationMenu_->setPosition(0, 0);
    addChild(navigationMenu_, 1);
    // Next starts hidden while back is usable at once; the scene reveals next when the player may
    // go on.
    nextButton_->setVisible(false);
}

void BaseScene::replayButtonCallback() { ENGINE_ASSERT_ERROR(); }

void BaseScene::nextBtnPressed() { ENGINE_ASSERT_ERROR(); }

void BaseScene::prevBtnPressed() { ENGINE_ASSERT_ERROR(); }

void BaseScene::homeButtonCallback()
{
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", "Replay");
    // Loops the scene started (a towel still rubbing under another finger) end with it.
    SoundManager::sharedSoundManager()->stopAllEffects();
    // The menu scene and its fade are built inside the function, so a second tap while a change is
    // pending creates neither.
    changeScene([] { return TransitionFade::create(0.5f, MainMenuScene::scene(), Color3B::white()); });
}

void BaseScene::pauseButtonCallback()
{
    // The toggle stands for the whole set: addHUD creates all five buttons together, so the others
    // need no check of their own.
    if (!hudToggle_) return;
    const Point hud = hudToggle_->getPosition();
    // Rows are 1.1 sound button heights apart: with a height of 100, sound, home and replay land
    // 110, 220 and 330 below the toggle, while the camera goes out to its left.
    const float step = soundButton_->getContentSize().height * 1.1f;
    const struct {
        MenuItemImage* item;
        Point place;
    } dropDown[] = {
        {soundButton_, Point(hud.x, hud.y - step)},
        {homeButton_, Point(hud.x, hud.y - 2 * step)},
        {replayButton_, Point(hud.x, hud.y - 3 * step)},
        {cameraButton_, Point(hud.x - cameraButton_->getContentSize().width * 1.1f, hud.y)},
    };

    hudOpen_ = !hudOpen_;
    for (const auto& entry : dropDown) {
        // A press in mid-animation turns the buttons round from wherever they are. Near the
        // toggle a button is still faint and lies over it (replay on top), so it takes touches
        // only once it is plainly on its way out; a closing button takes none.
        entry.item->stopAllActions();
        // Stopping the actions also cancelled any enabling still to come, so a button closed early
        // cannot come alive while it fades or is hidden.
        entry.item->setEnabled(false);
        if (hudOpen_) {
            // The pointer is copied because entry refers into dropDown, a local array that is gone
            // when the call below runs, 0.5 * 0.5 = 0.25 s into the opening.
            MenuItem* item = entry.item;
            entry.item->runAction(
                Spawn::create(Show::create(), FadeIn::create(kDropDownTime), MoveTo::create(kDropDownTime, entry.place),
                              Sequence::create(DelayTime::create(kDropDownTime * kDropDownTouchableAt),
                                               CallFunc::create([item] { item->setEnabled(true); }))));
        } else {
            // Hide waits for the fade and the move, which both take 0.5 s, so the button vanishes
            // only once it is back on the toggle.
            entry.item->runAction(Sequence::create(
                Spawn::create(FadeOut::create(kDropDownTime), MoveTo::create(kDropDownTime, hud)), Hide::create()));
        }
    }
}

void BaseScene::soundButtonCallback()
{
    SoundManager* sound = SoundManager::sharedSoundManager();
    // Read once before switching, as both the call and the new picture depend on the state before
    // the press.
    const bool turnOff = sound->isSoundOn();
    if (turnOff) {
        sound->soundsOff();
    } else {
        sound->soundsOn();
    }
    // Only the normal look changes; the pressed look stays the one the button was built with.
    if (Sprite* picture = Sprite::create(turnOff ? kSoundOffPicture : kSoundOnPicture)) {
        soundButton_->setNormalImage(picture);
    }
}

void BaseScene::cameraButtonCallback()
{
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Share", "Picture");
    // The photo is taken only after the one-second fade, so the white is gone from the picture by
    // then; the shutter sound plays at the press.
    LayerColor* flash = LayerColor::create(Color4B(255, 255, 255, 255));
    if (flash) {
        flash->setPosition(0, 0);
        addChild(flash, kFlashZ);
        // The spent flash goes once the photo is taken, so repeated photos leave nothing behind.
        flash->runAction(Sequence::create(FadeOut::create(1.0f), CallFunc::create(this, &BaseScene::onPhotoTaken),
                                          CallFunc::create([](Node* node) { node->removeFromParent(); })));
    } else {
        // Without a flash the photo is still taken, at once.
        onPhotoTaken();
    }
    SoundManager::sharedSoundManager()->playCameraShutterSound();
}

void BaseScene::onPhotoTaken()
{
    const Size window = winSize();
    ScreenshotX::saveScreenshotToGallery("tressly", window.width, window.height);
}

void BaseScene::shareButtonCallback()
{
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "FConnect");
    SoundManager::sharedSoundManager()->playButtonClick();
    // The text is stored in the function itself, so the pointer handed to viralShare stays valid
    // even if the call runs after this method has returned.
    AppExit::whenAllowed([text = shareText()] { ViralX::viralShare("Tressly", text.c_str(), "pixie_pro"); });
}

void BaseScene::addPlayDailyBonusPopUp()
{
    dailyBonusPopUp_ = Sprite::createOrBlank(kPopUpPicture);
    SoundManager::sharedSoundManager()->playDailySoundEffect();
    // Starts half a scene height below the bottom edge: at a scene height of 800 its centre is at
    // -400.
    dailyBonusPopUp_->setPosition(sceneSize_.width * 0.375f, -sceneSize_.height * 0.5f);
    // The sign only tells: a tap on it must not pick the girl or the item behind it.
    if (TouchShield* shield = TouchShield::create(dailyBonusPopUp_)) dailyBonusPopUp_->addChild(shield);
    addChild(dailyBonusPopUp_, kPopUpZ);
}

void BaseScene::showDailyBonusPopUp()
{
    // The sign is built once and reused. Its sound plays while it is being built, so later
    // showings are silent.
    if (!dailyBonusPopUp_) addPlayDailyBonusPopUp();
    // Requests are ignored through the rise and the hold, 0.4 + 2.0 = 2.4 s, so repeated calls
    // neither restart nor lengthen a showing.
    if (!dailyBonusPopUp_ || popUpShowing_) return;
    popUpShowing_ = true;
    // It may still be on its way down; the rise takes over from there.
    dailyBonusPopUp_->stopAllActions();
    const Point top(dailyBonusPopUp_->getPositionX(), sceneSize_.height * 0.15f);
    dailyBonusPopUp_->runAction(Sequence::create(EaseBackOut::create(MoveTo::create(kPopUpMoveTime, top)),
                                                 DelayTime::create(kPopUpHoldTime),
                                                 CallFunc::create(this, &BaseScene::hidePlayDailyBonusPopUp)));
}

void BaseScene::hidePlayDailyBonusPopUp()
{
    if (!dailyBonusPopUp_) return;
    // Cleared as the descent starts, not when it ends, so a new request can turn the sign round on
    // its way down.
    popUpShowing_ = false;
    // Half its own height below zero puts its top edge exactly on the bottom of the scene: a sign
    // 200 tall rests at -100.
    const Point below(dailyBonusPopUp_->getPositionX(), -dailyBonusPopUp_->getContentSize().height * 0.5f);
    dailyBonusPopUp_->runAction(EaseBackIn::create(MoveTo::create(kPopUpMoveTime, below)));
}

void BaseScene::addShimmerParticle(Node* node)
{
    if (!node) return;
    ParticleSystem* sparkles = ParticleSystem::create(kSparkles);
    if (!sparkles) return;
    const Size size = node->getContentSize();
    sparkles->setPosition(size.width * 0.5f, size.height * 0.5f);
    sparkles->setScale(1.0f);
    sparkles->setDuration(1.0f);
    // The one-second duration makes the effect end, and the node then drops it, so repeated calls
    // on one node do not pile up emitters.
    sparkles->setAutoRemoveOnFinish(true);
    node->addChild(sparkles);
}

void BaseScene::addShimmerParticle(const Point& point)
{
    // The point is read in the background's own coordinates when there is one, otherwise in the
    // layer's, so callers must convert a touch to match.
    Node* parent = background_ ? static_cast<Node*>(background_) : this;
    ParticleSystem* sparkles = ParticleSystem::create(kSparkles);
    if (!sparkles) return;
    sparkles->setPosition(point);
    sparkles->setAutoRemoveOnFinish(true);
    parent->addChild(sparkles);
}

void BaseScene::addMiniProgressBar()
{
    progressBase_ = Sprite::createOrBlank("3_ShampooScene/progression_bar_base.png");
    const Size base = progressBase_->getContentSize();
    // Parked just past the left edge, its right side at x = 0; the scene has to slide it in.
    progressBase_->setPosition(-base.width * 0.5f, winSize().height * 0.81f);
    addChild(progressBase_, 1);

    // Named from the asset root, unlike every other picture; the file lookup accepts both.
    progressFill_ = ProgressTimer::create(Sprite::createOrBlank("Images/3_ShampooScene/progression_bar_top.png"));
    // On failure the empty base stays in the scene and progressFill_ is null, so code that sets
    // the progress must check it.
    if (!progressFill_) return;
    // Together these two make the bar grow from its left edge along x only, at full height.
    progressFill_->setMidpoint(Point(0, 0));
    progressFill_->setBarChangeRate(Point(1, 0));
    progressFill_->setPosition(base.width * 0.575f, base.height * 0.53f);
    progressBase_->addChild(progressFill_);
}

void BaseScene::keyBackClicked()
{
    // With a back button the device key does what that button does; without one the app ends, its
    // music paused first.
    if (backButton_) {
        prevBtnPressed();
        return;
    }
    SoundManager::sharedSoundManager()->pauseBackgroundMusic();
    Director::getInstance()->end();
}

void BaseScene::keyMenuClicked() {}
