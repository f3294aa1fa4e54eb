#include "scenes/CharacterSelectionScene.h"

#include "ads/BriskAdServiceX.h"
#include "album/AlbumLayer.h"
#include "bridge/GoogleAnalyticsX.h"
#include "core/ActionHandler.h"
#include "core/GameManager.h"
#include "core/Girl.h"
#include "core/SoundManager.h"
#include "wash/ShampooScene.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"

using namespace engine;

namespace {

constexpr float kInterstitialDelay = 1.2f;
constexpr int kChosenZ = 5;
constexpr int kLockZ = 10;
// On the floor, below the third girl.
constexpr Point kAlbumPlace{0.1f, 0.08f};
constexpr const char* kAlbumPicture = "Buttons/buttonAlbum.png";

// One girl button: where it flies in from, where the girls meet, where it rests, and, for the
// girls the daily bonus unlocks, the lock test and where the lock sits on the button. Points
// are fractions of the scene size (of the button for the lock).
struct GirlButton {
    const char* picture;
    Point start;
    Point meeting;
    float flyTime;
    Point rest;
    const char* event;
    const char* lockedType;
    const char* lockedEvent;
    Point lockAt;
};

constexpr GirlButton kButtons[CharacterSelectionScene::kGirls] = {
    {"CharacterSelection/character1.png",
     {0.5f, 1.3f},
     {0.5f, 0.6f},
     2.0f,
     {0.3f, 0.68f},
     "characterOne",
     nullptr,
     nullptr,
     {}},
    {"CharacterSelection/character2.png",
     {0.5f, 1.3f},
     {0.5f, 0.6f},
     2.5f,
     {0.7f, 0.53f},
     "characterTwo",
     "girl_2",
     "CharacterThree_Day1",
     {0.7f, 0.4f}},
    {"CharacterSelection/character3.png",
     {0.5f, -0.5f},
     {0.5f, 0.28f},
     2.0f,
     {0.3f, 0.3f},
     "characterThree",
     nullptr,
     nullptr,
     {}},
    {"CharacterSelection/character4.png",
     {0.5f, -0.5f},
     {0.5f, 0.28f},
     2.5f,
     {0.7f, 0.18f},
     "characterFour",
     "girl_4",
     "CharacterFour_Day2",
     {0.7f, 0.45f}},
};

Point scaled(Point fraction, const Size& size) { return {fraction.x * size.width, fraction.y * size.height}; }

Girl* catalogueGirl(std::size_t index)
{
    const RefVector<Girl>& girls = GameManager::sharedGameManager()->getCharacters();
    return index < girls.size() ? girls.at(index) : nullptr;
}

} // namespace

Scene* CharacterSelectionScene::scene() { return sceneWith(create(), "CharacterSelectionScene"); }

CharacterSelectionScene* CharacterSelectionScene::create()
{
    return autoreleaseIfInitialised(new CharacterSelectionScene(), [](CharacterSelectionScene& s) { return s.init(); });
}

bool CharacterSelectionScene::init()
{
    if (!BaseScene::init()) return false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Character Selection");
    setContent();
    buttonEffect();
    // A fade on the layer changes nothing visible: it is the wait before the interstitial.
    runAction(Sequence::create(FadeTo::create(kInterstitialDelay, 255),
                               CallFunc::create(this, &CharacterSelectionScene::AdsDelayCallback)));
    return true;
}

void CharacterSelectionScene::setContent()
{
    setBackground("CharacterSelection/bg.png");
    const Size size = sceneSize_;

    title_ = Sprite::createOrBlank("CharacterSelection/select.png");
    title_->setPosition(size.width * 0.69f, size.height * 0.8f);
    background_->addChild(title_);

    using Choice = void (CharacterSelectionScene::*)();
    constexpr Choice kChoices[kGirls] = {
        &CharacterSelectionScene::characterOneCallBack, &CharacterSelectionScene::characterTwoCallBack,
        &CharacterSelectionScene::characterThreeCallBack, &CharacterSelectionScene::characterFourCallBack};
    for (std::size_t i = 0; i < kGirls; ++i) {
        const Choice choice = kChoices[i];
        girlButtons_[i] = MenuItemImage::create(kButtons[i].picture, kButtons[i].picture,
                                                [this, choice](Ref*) { (this->*choice)(); });
        girlButtons_[i]->setPosition(scaled(kButtons[i].start, size));
    }
    menu_ = Menu::create(girlButtons_[0], girlButtons_[1], girlButtons_[2], girlButtons_[3]);
    menu_->setPosition(0, 0);
    background_->addChild(menu_);

    // The album button and the locks are the only pictures here from the salon's and the pickers'
    // sheets: textures of their own keep those sheets out of this scene's memory.
    albumButton_ = MenuItemImage::create(
        kAlbumPicture, kAlbumPicture, "", [this](Ref*) { AlbumLayer::open(this); }, FromSheet::Never);
    albumButton_->setPosition(scaled(kAlbumPlace, size));
    Menu* albumMenu = Menu::create(albumButton_);
    albumMenu->setPosition(0, 0);
    background_->addChild(albumMenu);

    for (std::size_t i = 0; i < kGirls; ++i) {
        const Girl* girl = catalogueGirl(i);
        if (!kButtons[i].lockedType || !girl || !girl->isLocked()) continue;
        Sprite* lock = Sprite::createOrBlank("DailyBonus/lock.png", FromSheet::Never);
        lock->setPosition(scaled(kButtons[i].lockAt, girlButtons_[i]->getContentSize()));
        lock->setScale(1.3f);
        girlButtons_[i]->addChild(lock, kLockZ);
    }
}

void CharacterSelectionScene::buttonEffect()
{
    const Size size = sceneSize_;
    for (std::size_t i = 0; i < kGirls; ++i) {
        FiniteTimeAction* flyIn =
            EaseBackInOut::create(MoveTo::create(kButtons[i].flyTime, scaled(kButtons[i].meeting, size)));
        FiniteTimeAction* settle = MoveTo::create(1.0f, scaled(kButtons[i].rest, size));
        // The last girl to settle starts the pulsing of all four.
        FiniteTimeAction* then =
            i + 1 == kGirls ? CallFunc::create(this, &CharacterSelectionScene::buttonEffectExtended) : nullptr;
        girlButtons_[i]->runAction(then ? Sequence::create(flyIn, settle, then) : Sequence::create(flyIn, settle));
    }
}

void CharacterSelectionScene::buttonEffectExtended()
{
    for (MenuItemImage* button : girlButtons_) {
        button->runAction(ActionHandler::getRepeatingScaleAction(1, 1, 0.95f));
        addShimmerParticle(button->getPosition());
    }
}

void CharacterSelectionScene::AdsDelayCallback()
{
    BriskAdServiceX::sharedBriskAdServiceX()->BAS_ShowInterstitial("game_start");
}

void CharacterSelectionScene::characterOneCallBack() { chooseGirl(0); }

void CharacterSelectionScene::characterTwoCallBack() { chooseGirl(1); }

void CharacterSelectionScene::characterThreeCallBack() { chooseGirl(2); }

void CharacterSelectionScene::characterFourCallBack() { chooseGirl(3); }

void CharacterSelectionScene::chooseGirl(std::size_t index)
{
    const GirlButton& button = kButtons[index];
    GoogleAnalyticsX::GA_sendEvent("Game_Play", "Selection", button.event);
    SoundManager::sharedSoundManager()->playDailySoundEffect();

    // The girl becomes the current one before the lock test: a locked girl stays current until
    // another is tapped.
    Girl* girl = catalogueGirl(index);
    if (girl) GameManager::sharedGameManager()->getPlayer()->setCurrentCharacter(girl);
    if (button.lockedType && girl && girl->getType() == button.lockedType && girl->isLocked()) {
        showDailyBonusPopUp();
        GoogleAnalyticsX::GA_sendEvent("Engagement", "Daily_Bonus", button.lockedEvent);
        return;
    }

    menu_->reorderChild(girlButtons_[index], kChosenZ);
    const Point middle(sceneSize_.width * 0.5f, sceneSize_.height * 0.5f);
    for (MenuItemImage* each : girlButtons_) {
        // The fly-in or the pulse may still run; the gathering takes over.
        each->stopAllActions();
        each->runAction(MoveTo::create(1.0f, middle));
    }
    sceneTransition();
}

void CharacterSelectionScene::sceneTransition()
{
    changeScene([] { return TransitionFade::create(2.0f, ShampooScene::scene(), Color3B::white()); });
}
