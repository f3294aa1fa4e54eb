/*
 * Builds a small scene that exercises pictures, actions, text, particles, a menu, sound, settings
 * and calls to Java. Creating the layer runs init, which adds the pictures and the menu, turns on
 * input, starts the music and counts the visit in the settings. After that the layer only reacts:
 * touches steer the follower picture, the button updates the title, and the keys quit or open a
 * page. Pictures that could not be created are skipped, so the handlers test their pointers before
 * use.
 */
#include "hosts/desktop/SampleScene.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/AudioEngine.h"
#include "engine/services/Jni.h"
#include "engine/services/SettingsStore.h"

#include <string>

using namespace engine;

namespace {

// The Java class in the slash-separated form that JNI uses.
constexpr const char* kAnalytics = "com/razudezod/AdNetworks/AdsHandler";

// Where things sit, as fractions of the window.
struct Placement {
    const char* picture;
    int tag;
    float x, y;
    float scale;
};

// The scale given for the background is not used: addPictures computes that one from the window.
constexpr Placement kPictures[] = {
    {"1_MainMenuScene/bg.png", SampleScene::kBackground, 0.5f, 0.5f, 1.0f},
    {"Characters/girl_1/body.png", SampleScene::kSpinner, 0.3f, 0.45f, 0.5f},
    {"Characters/girl_2/body.png", SampleScene::kTinted, 0.72f, 0.45f, 0.5f},
};

} // namespace

// If the layer cannot be created the scene is still returned, just without it.
Scene* SampleScene::scene()
{
    Scene* scene = Scene::create();
    if (SampleScene* layer = SampleScene::create()) scene->addChild(layer);
    return scene;
}

SampleScene* SampleScene::create()
{
    return autoreleaseIfInitialised(new SampleScene(), [](SampleScene& layer) { return layer.init(); });
}

// The base layer has to be initialised first. addPictures also sets the title and follower
// pointers that the button and touch handlers use later.
bool SampleScene::init()
{
    if (!Layer::init()) return false;
    addPictures();
    addMenu();
    setTouchEnabled(true);
    setTouchMode(TouchMode::OneByOne);
    setKeypadEnabled(true);
    AudioEngine::getInstance()->playBackgroundMusic("Sounds/BGM.wav", true);
    SettingsStore* settings = SettingsStore::getInstance();
    settings->setInteger("SampleVisits", settings->getInteger("SampleVisits") + 1);
    settings->flush();
    Jni::callStaticVoid(kAnalytics, "GASendScreenMeasure", "SampleScene");
    return true;
}

void SampleScene::addPictures()
{
    const Size win = Director::getInstance()->getWinSize();
    for (const Placement& p : kPictures) {
        Sprite* sprite = Sprite::create(p.picture);
        if (!sprite) continue;
        sprite->setPosition(win.width * p.x, win.height * p.y);
        if (p.tag == kBackground) {
            // Fills the window whatever the picture's own size.
            const Size size = sprite->getContentSize();
            // Each axis has its own factor, so the picture is stretched if the proportions differ:
            // 768x1024 in a 1536x1536 window gets 2 and 1.5. The test keeps an empty picture from
            // causing a division by zero.
            if (size.width > 0 && size.height > 0) sprite->setScale(win.width / size.width, win.height / size.height);
        } else {
            sprite->setScale(p.scale);
        }
        // The negative order puts the background behind its siblings, whatever the order of the
        // table.
        addChild(sprite, p.tag == kBackground ? -1 : 0, p.tag);
    }
    // Looked up by tag because the loop may have skipped the picture. The two opposite turns
    // cancel out, so the swing repeats every four seconds without drifting.
    if (Node* spinner = getChildByTag(kSpinner)) {
        spinner->runAction(
            RepeatForever::create(Sequence::create(RotateBy::create(2.0f, 20.0f), RotateBy::create(2.0f, -20.0f))));
    }
    if (Node* tinted = getChildByTag(kTinted)) {
        tinted->setColor(Color3B(255, 160, 200));
        tinted->setSkewX(8);
        // The pulse ends at 0.5, the scale this picture has in kPictures, so each round starts
        // where the last one ended. Change the two together.
        tinted->runAction(
            RepeatForever::create(Sequence::create(ScaleTo::create(1.0f, 0.55f), ScaleTo::create(1.0f, 0.5f))));
    }
    title_ = Label::create("Tressly", "Fonts/GROBOLD.ttf", 72);
    if (title_) {
        title_->setPosition(win.width * 0.5f, win.height * 0.88f);
        title_->setColor(Color3B(255, 240, 120));
        addChild(title_, 1, kTitle);
    }
    if (ParticleSystem* sparkles = ParticleSystem::create("Particles/sparkles.plist")) {
        sparkles->setPosition(win.width * 0.5f, win.height * 0.7f);
        addChild(sparkles, 2, kSparkles);
    }
    follower_ = Sprite::create("Buttons/pointer.png");
    if (follower_) {
        // Hidden until the first touch shows it.
        follower_->setVisible(false);
        addChild(follower_, 3, kFollower);
    }
}

void SampleScene::addMenu()
{
    const Size win = Director::getInstance()->getWinSize();
    MenuItemImage* play = MenuItemImage::create("1_MainMenuScene/buttonPlay.png", "", this, &SampleScene::playPressed);
    if (!play) return;
    play->setPosition(win.width * 0.5f, win.height * 0.15f);
    play->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(0.6f, 1.08f), ScaleTo::create(0.6f, 1.0f))));
    Menu* menu = Menu::create(play);
    // With the menu at the origin, the button's window-based position needs no offset.
    menu->setPosition(0, 0);
    addChild(menu, 4, kMenu);
}

void SampleScene::playPressed(Ref*)
{
    ++presses_;
    AudioEngine::getInstance()->playEffect("Sounds/btn_click.wav");
    Jni::callStaticVoid(kAnalytics, "GASendEvent", "Sample", "Button", "Play");
    if (title_) title_->setString("Pressed " + std::to_string(presses_));
}

// Without a follower picture there is nothing to move, so the touch is turned down.
bool SampleScene::touchBegan(Touch* touch)
{
    if (!follower_) return false;
    follower_->setVisible(true);
    follower_->setPosition(convertTouchToNodeSpace(touch));
    return true;
}

void SampleScene::touchMoved(Touch* touch)
{
    if (follower_) follower_->setPosition(convertTouchToNodeSpace(touch));
}

void SampleScene::touchEnded(Touch*)
{
    // The zero-length fade-in restores the opacity that the fade-out removed, because touchBegan
    // only makes the picture visible again. It comes after Hide so that the picture does not flash
    // up.
    if (follower_) follower_->runAction(Sequence::create(FadeOut::create(0.3f), Hide::create(), FadeIn::create(0)));
}

void SampleScene::keyBackClicked() { Director::getInstance()->end(); }

void SampleScene::keyMenuClicked()
{
    Jni::callStaticVoid("org/tressly/engine/EngineActivity", "openURL", "https://example.org/tressly");
}
