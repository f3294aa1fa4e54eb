/*
 * Builds the title screen and decides what appears over it on arrival: the daily bonus message
 * when there is one, the privacy dialog until it is accepted, and after a short wait perhaps the
 * rating page. The button menu is shared through GameManager, and enableTouches and disableTouches
 * act on whichever menu is stored there, so setContent must register it before init can switch it
 * off. The bonus message and the bonus board are handed enableTouches as their way to give the
 * menu back.
 */
#include "scenes/MainMenuScene.h"

#include "scenes/CharacterSelectionScene.h"

#include "ads/BriskAdServiceX.h"
#include "bonus/DailyBonus.h"
#include "bonus/DailyBonusBoard.h"
#include "bonus/DailyBonusMessage.h"
#include "bridge/BriskNotificationsX.h"
#include "bridge/FamiliesMode.h"
#include "bridge/GoogleAnalyticsX.h"
#include "bridge/RateX.h"
#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "privacy/AppExit.h"
#include "privacy/BriskPrivacyPolicyX.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/SettingsStore.h"

using namespace engine;

namespace {

constexpr const char* kPrivacyAcceptedKey = "BriskPrivacyPolicy";
constexpr int kBoardZ = 3;
// Between the board and the bonus message: when a bonus and the privacy dialog both come up on
// arrival, the message lies in front.
constexpr int kPrivacyZ = 80;
constexpr int kMessageZ = 103;
constexpr float kRateUsDelay = 1.5f;

// The four buttons that fly up from below the screen and then breathe; positions are fractions
// of the scene size.
struct FlyingButton {
    const char* picture;
    // Fractions may leave the range 0 to 1: a y of -0.5 starts the button half a scene height
    // below the bottom edge.
    Point from;
    Point to;
    float duration;
    void (MainMenuScene::*press)();
};

constexpr FlyingButton kMoreFun{
    "1_MainMenuScene/buttonMorefun.png", {0.5f, -0.5f}, {0.27f, 0.12f}, 2.0f, &MainMenuScene::buttonMoreFunCallBack};
constexpr FlyingButton kPrivacy{"1_MainMenuScene/buttonPrivicyPolicy.png",
                                {-0.3f, -0.5f},
                                {0.75f, 0.84f},
                                2.0f,
                                &MainMenuScene::buttonPrivacyPolicyCallBack};
constexpr FlyingButton kFeedback{
    "1_MainMenuScene/buttonFeedback.png", {0.5f, -0.5f}, {0.2f, 0.74f}, 2.0f, &MainMenuScene::buttonFeedBackCallBack};
constexpr FlyingButton kDailyBonus{"1_MainMenuScene/buttonDailyBonus.png",
                                   {0.5f, -0.5f},
                                   {0.27f, 0.26f},
                                   3.5f,
                                   &MainMenuScene::buttonDailyBonusCallBack};

// For example {0.27, 0.12} on a scene of 1000 by 2000 gives the point (270, 240).
Point scaled(Point fraction, const Size& size) { return {fraction.x * size.width, fraction.y * size.height}; }

MenuItemImage* titleButton(const char* picture, MainMenuScene* scene, void (MainMenuScene::*press)())
{
    return MenuItemImage::create(picture, picture, [scene, press](Ref*) { (scene->*press)(); });
}

MenuItemImage* flyingButton(const FlyingButton& button, MainMenuScene* scene, const Size& size)
{
    MenuItemImage* item = titleButton(button.picture, scene, button.press);
    item->setPosition(scaled(button.from, size));
    // The flight changes the position and the breathing below changes the scale, so the two can
    // run at once without disturbing each other.
    item->runAction(EaseBackInOut::create(MoveTo::create(button.duration, scaled(button.to, size))));
    item->runAction(ActionHandler::getRepeatingScaleAction(1, 0.9f, 1));
    return item;
}

// Placed by its centre on the window's centre, so that scaling grows it from the middle.
void centreOnWindow(Layer* layer)
{
    const Size window = Director::getInstance()->getWinSize();
    layer->ignoreAnchorPointForPosition(false);
    layer->setPosition(window.width * 0.5f, window.height * 0.5f);
}

} // namespace

Scene* MainMenuScene::scene() { return sceneWith(create(), "MainMenuScene"); }

MainMenuScene* MainMenuScene::create()
{
    return autoreleaseIfInitialised(new MainMenuScene(), [](MainMenuScene& s) { return s.init(); });
}

MainMenuScene::~MainMenuScene()
{
    // The game manager does not hold the menu: forget it with the scene that owns it.
    GameManager* manager = GameManager::sharedGameManager();
    const Menu* menu = manager->getMainMenu();
    // During a change of scenes another main menu may already have registered its own buttons. The
    // parent test clears the entry only when the stored menu hangs on this scene's background.
    if (menu && background_ && menu->getParent() == background_) manager->setMainMenu(nullptr);
}

bool MainMenuScene::init()
{
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Home Screen");
    setContent();
    SoundManager::sharedSoundManager()->playMenuBackgroundMusic();

    // A reminder is scheduled when a bonus message is due, or, without one, when
    // checkAfterFisrtSession answers false; with a message due that question is not asked at all.
    if (const auto message = DailyBonus::dailyLoginBouns()->checkDailyBonus()) {
        scheduleReminder();
        // Must come before the message: if that cannot be created, showDailyBonusMessage enables
        // the menu again, and disabling it afterwards would leave the buttons dead.
        disableTouches();
        showDailyBonusMessage(*message);
    } else if (!GameManager::sharedGameManager()->checkAfterFisrtSession()) {
        scheduleReminder();
    }
    showPrivacyPolicy();

    // A fade on the layer changes nothing visible: it is the wait before the rate-us check.
    runAction(
        Sequence::create(FadeTo::create(kRateUsDelay, 255), CallFunc::create(this, &MainMenuScene::AdsDelayCallback)));
    return true;
}

void MainMenuScene::setContent()
{
    setBackground("1_MainMenuScene/bg.png");
    const Size size = sceneSize_;

    Sprite* title = Sprite::createOrBlank("1_MainMenuScene/title.png");
    // Starts above the screen and drops in: on a scene 1000 high, from y 1300 to y 800.
    title->setPosition(size.width * 0.5f, size.height * 1.3f);
    title->runAction(EaseBackOut::create(MoveTo::create(2.0f, Point(size.width * 0.52f, size.height * 0.8f))));
    title->runAction(ActionHandler::getRepeatingScaleAction(1, 0.97f, 1));
    background_->addChild(title);

    MenuItemImage* play = titleButton("1_MainMenuScene/buttonPlay.png", this, &MainMenuScene::buttonplayCallback);
    play->setPosition(size.width * 0.7f, size.height * 0.6f);
    // Grows from nothing to 0.9. The endless motion added below is a rotation, which leaves the
    // scale to this one action.
    play->setScale(0);
    play->runAction(EaseSineInOut::create(ScaleTo::create(2.0f, 0.9f)));
    // The sparkles become a child of the button, so they grow and turn with it.
    addShimmerParticle(play);
    play->runAction(ActionHandler::getRepeatingRotateAction(1, 5));

    MenuItemImage* moreFun = flyingButton(kMoreFun, this, size);
    MenuItemImage* privacy = flyingButton(kPrivacy, this, size);
    MenuItemImage* feedback = flyingButton(kFeedback, this, size);
    MenuItemImage* dailyBonus = flyingButton(kDailyBonus, this, size);

    Menu* menu = Menu::create(play, moreFun, dailyBonus, privacy, feedback);
    GameManager::sharedGameManager()->setMainMenu(menu);
    menu->setPosition(0, 0);
    // Hung on the background, so positions made from sceneSize_ fractions fit the picture; the
    // destructor also recognises the menu by this parent.
    background_->addChild(menu);
}

// The unused parameter gives it the shape of the callback that the board and the message take;
// here it is also called directly. Without a registered menu it does nothing.
void MainMenuScene::enableTouches(Ref*)
{
    if (Menu* menu = GameManager::sharedGameManager()->getMainMenu()) menu->setEnabled(true);
}

void MainMenuScene::disableTouches()
{
    if (Menu* menu = GameManager::sharedGameManager()->getMainMenu()) menu->setEnabled(false);
}

void MainMenuScene::buttonplayCallback()
{
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Play");
    SoundManager::sharedSoundManager()->playDailySoundEffect();
    // A second tap during the change is harmless here, because changeScene drops it without
    // building another selection scene.
    changeScene([] { return TransitionFade::create(2.0f, CharacterSelectionScene::scene(), Color3B::white()); });
}

void MainMenuScene::buttonMoreFunCallBack()
{
    SoundManager::sharedSoundManager()->playDailySoundEffect();
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "More");
    // The dialog is removed inside the callback, so it stays on screen when leaving the game is
    // not allowed.
    AppExit::whenAllowed([this] {
        removePrivacyDialog();
        BriskAdServiceX::sharedBriskAdServiceX()->BAS_CB_ShowMoreApps();
    });
}

void MainMenuScene::buttonFeedBackCallBack()
{
    SoundManager* sound = SoundManager::sharedSoundManager();
    sound->playDailySoundEffect();
    GoogleAnalyticsX::GA_sendEvent("Networking", "Share", "Rate");
    sound->playButtonClick();
    AppExit::whenAllowed([this] {
        removePrivacyDialog();
        RateX::rateApp("");
    });
}

void MainMenuScene::buttonPrivacyPolicyCallBack()
{
    SoundManager::sharedSoundManager()->playDailySoundEffect();
    // The tap sound belongs to the button alone: on arrival showPrivacyPolicy calls ppxBtnCalled
    // directly, and the dialog opens without it.
    ppxBtnCalled();
}

void MainMenuScene::ppxBtnCalled(Ref*)
{
    // Any earlier dialog goes first, so repeated presses never stack two, and privacyDialog_
    // points at the one on screen.
    removePrivacyDialog();
    privacyDialog_ = BriskPrivacyPolicyX::create(this, {});
    if (privacyDialog_) addChild(privacyDialog_, kPrivacyZ);
}

void MainMenuScene::showPrivacyPolicy()
{
    // A key that was never stored reads as false, so the dialog returns on each visit to this
    // screen until true is saved under it.
    if (!SettingsStore::getInstance()->getBool(kPrivacyAcceptedKey, false)) ppxBtnCalled();
}

void MainMenuScene::buttonDailyBonusCallBack()
{
    SoundManager::sharedSoundManager()->playDailySoundEffect();
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Button", "Daily_Bonus_Button");
    // Switched off before the board exists, so the buttons behind it take no presses while it is
    // open; the failure branch below has to undo this by hand.
    disableTouches();
    DailyBonusBoard* board = DailyBonusBoard::create(this, &MainMenuScene::enableTouches);
    if (!board) {
        enableTouches();
        return;
    }
    centreOnWindow(board);
    // Opens at half size and springs to full size in 0.75 s, growing from the middle because
    // centreOnWindow placed it by its centre.
    board->setScale(0.5f);
    addChild(board, kBoardZ);
    board->runAction(EaseElasticOut::create(ScaleTo::create(0.75f, 1.0f), 0.5f));
}

void MainMenuScene::AdsDelayCallback()
{
    // In families mode the rating page opens only from the feedback button, behind the gate.
    if (FamiliesMode::isOn()) return;
    // Asked only once families mode is ruled out. A false answer ends the visit's automatic
    // prompt, since this check runs once per built scene.
    if (!GameManager::sharedGameManager()->launchRateUsAutoPopUp()) return;
    GoogleAnalyticsX::GA_sendEvent("Viral", "Auto", "Rate Us");
    // Taken down first so that the privacy dialog is not left standing behind the rating page.
    removePrivacyDialog();
    RateX::rateApp("");
}

void MainMenuScene::removePrivacyDialog()
{
    if (!privacyDialog_) return;
    privacyDialog_->removeFromParent(true);
    // Removal may destroy the dialog, so the pointer must not survive it; with null here a second
    // call simply returns.
    privacyDialog_ = nullptr;
}

void MainMenuScene::scheduleReminder()
{
    BriskNotificationsX::BN_setupLocalNotifications("Tressly", "Collect your daily bonus NOW!", 86460);
}

void MainMenuScene::showDailyBonusMessage(const std::string& message)
{
    DailyBonusMessage* popUp = DailyBonusMessage::create(this, message, &MainMenuScene::enableTouches);
    // No message means nothing will ever call enableTouches back, so the menu that init disabled
    // is released here.
    if (!popUp) {
        enableTouches();
        return;
    }
    centreOnWindow(popUp);
    addChild(popUp, kMessageZ);
}
