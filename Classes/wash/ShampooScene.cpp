#include "wash/ShampooScene.h"

#include "hair/HairStyleScene.h"
#include "scenes/Backdrop.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/ScreenPins.h"

#include "bridge/GoogleAnalyticsX.h"
#include "core/GameManager.h"
#include "core/Girl.h"
#include "core/Player.h"
#include "core/SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/Touch.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/Random.h"

#include <algorithm>
#include <cmath>
#include <functional>

using namespace engine;

namespace {

// Depths on the background.
constexpr int kCharacterZ = 1;
constexpr int kFoamZ = 6;
constexpr int kShelfZ = 7;
constexpr int kBottleZ = 8;
constexpr int kBarZ = 10;
constexpr int kPointerZ = 11;
// The blob lies under its stream (16) and the stream under the shampoo rub zone (17), while all
// three stay above the foam (6).
constexpr int kShampooBlobZ = 15;
constexpr int kSparkleZ = 15;
constexpr int kStreamZ = 16;
constexpr int kShampooZoneZ = 17;
constexpr int kConditionerZoneZ = 15;
constexpr int kConditionerBlobZ = 25;

// Homes of the bottles and the towel, as fractions of the background.
constexpr float kShampooHome[] = {0.2f, 0.16f};
constexpr float kConditionerHome[] = {0.484f, 0.15f};
constexpr float kTowelHome[] = {0.79f, 0.1f};

constexpr float kTransitionTime = 0.5f;
constexpr float kShowerMoveTime = 0.75f;
constexpr float kShowerRunTime = 3.25f;
constexpr float kRinseTime = 2.0f;
constexpr float kDropsFadeInTime = 2.0f;
constexpr float kDropsFadeOutTime = 0.5f;
// Every shower soaks the hair in this long.
constexpr float kWettingTime = 2.0f;
// The dabs of lather along the finger: sizes between these, each popping up in a moment.
constexpr float kDabSmallest = 0.6f;
constexpr float kDabSizes = 0.45f;
constexpr float kDabPopTime = 0.12f;
constexpr float kDabPopFrom = 0.4f;
// The golden angle and share spread dabs evenly without drawing on the shared random source.
constexpr int kDabTurnStep = 137;
constexpr double kDabSizeStep = 0.6180339887;
constexpr float kTowelHomeTime = 0.7f;
constexpr float kBarMoveTime = 0.5f;
constexpr float kPointerPulseTime = 1.5f;

// Where a bottle is tipped to pour, as fractions of the background, and how long that takes.
constexpr float kPourPlace[] = {0.25f, 0.62f};
constexpr float kTipTime = 0.5f;
constexpr float kTipBackTime = 0.5f;

const Color3B kPointerTint(0, 255, 0);
// Alpha 0 keeps the rub zone invisible; it serves as a parent for the bubbles and as a box to test
// touches and the towel against.
const Color4B kRubZoneColour(100, 100, 100, 0);

SoundManager& sounds() { return *SoundManager::sharedSoundManager(); }

// Where the shower waits between showers: half the scene's width off to the left, and off a wide
// surface's edge too.
float showerAwayX(const Sprite& shower, const Size& scene)
{
    return ScreenPins::outOfSightLeft(-0.5f * scene.width, shower.getContentSize().width);
}

} // namespace

// The shampoo and the conditioner are poured and spread the same way; these are their
// differences.
struct ShampooScene::Product {
    // Points to a pair of fractions, x then y, that pour multiplies by the background's size for
    // the way home.
    const float* home;
    float pourTime;   // the bottle pours this long before the rub layer comes
    float returnTime; // its way home (tipping back always takes kTipBackTime)
    float blobScale;  // how big the blob on her head grows, over 3 s
    float streamTime; // how long the stream flows
    bool dropByWidth; // the stream's spout lies 0.05 of the bottle's width below it, not its height
    int zoneZ;
    float foamX, foamY; // the first foam's offset from the rub zone, in canvas units
    // When set, each of the first five foams is turned by a random whole angle from 0 to 359
    // degrees.
    bool rotatedFoams;
    std::uint8_t foamOpacity;
};

namespace {

// clang-format off
constexpr ShampooScene::Product kProducts[] = {
//   home              pour  back  blob  stream  drop by width  zone z             foam x, y  rotated  opacity
    {kShampooHome,     2.5f, 0.5f, 1.1f, 1.5f,   false,         kShampooZoneZ,     120, 80,   true,    255},
    {kConditionerHome, 1.0f, 1.0f, 0.5f, 1.0f,   true,          kConditionerZoneZ, 70,  30,   false,   50},
};
// clang-format on
constexpr const ShampooScene::Product& kShampooProduct = kProducts[0];
constexpr const ShampooScene::Product& kConditionerProduct = kProducts[1];

// Undoes the director's content scale for particle effects: a factor of 2 gives a scale of 0.5.
float invContentScale() { return 1.0f / Director::getInstance()->getContentScaleFactor(); }

// A particle effect that emits for `duration`, or nothing (the file logged) when it cannot be read.
ParticleSystem* particles(const char* file, float duration)
{
    ParticleSystem* system = ParticleSystem::create(file);
    // Replaces the emission time given in the effect's own file.
    if (system) system->setDuration(duration);
    return system;
}

void addParticles(Node* parent, ParticleSystem* system, const Point& at, int z, float scale = 1.0f)
{
    // A missing effect is accepted here, so callers can pass the result of particles() straight on
    // without testing it.
    if (!parent || !system) return;
    system->setPosition(at);
    system->setScale(scale);
    parent->addChild(system, z);
}

// Shaped for CallFunc, which hands it the node running the action; it comes last in a sequence
// because the node leaves its parent here.
void removeNode(Node* node) { node->removeFromParent(); }

std::vector<RefPtr<Texture>> pictureOf(const Sprite& sprite)
{
    std::vector<RefPtr<Texture>> picture;
    addPicture(picture, sprite.getTexture());
    return picture;
}

// Hands the share of its time gone to a function every frame: a fade whose value the scene
// works out itself.
class Progress : public ActionInterval {
public:
    static Progress* create(float duration, std::function<void(float)> apply)
    {
        return detail::autoreleased(new Progress(duration, std::move(apply)));
    }
    Progress* clone() const override { return create(getDuration(), apply_); }
    // t is the share of the duration gone, from 0 to 1, and goes to the function unchanged.
    void update(float t) override { apply_(t); }

private:
    Progress(float duration, std::function<void(float)> apply) : ActionInterval(duration), apply_(std::move(apply)) {}

    std::function<void(float)> apply_;
};

} // namespace

Scene* ShampooScene::scene() { return sceneWith(create(), "ShampooScene"); }

ShampooScene* ShampooScene::create()
{
    return autoreleaseIfInitialised(new ShampooScene(), [](ShampooScene& s) { return s.init(); });
}

bool ShampooScene::init()
{
    if (!BaseScene::init()) return false;
    // Registered for the whole visit, so a finger lifted while touches are off is still heard.
    setTouchEnabled(true);
    setContents();
    // The bottles, the towel, the foam and the particles of the later steps.
    showsLater({"3_ShampooScene/shampoo.png", "3_ShampooScene/conditioner.png", "3_ShampooScene/towel.png",
                "3_ShampooScene/foam.png", "Particles/droplet.png", "Particles/sparkle.png", "Particles/shampooTex.png",
                "Particles/bubble.png", "Particles/star.png"});
    towelBarShown_ = false;
    GoogleAnalyticsX::GA_sendScreenMeasurement("Washing Screen");
    return true;
}

// Turns fractions of the background into a position on it: (0.5, 0.25) is the middle across and a
// quarter of the way up.
Point ShampooScene::ofBackground(float x, float y) const { return Point(x * sceneSize_.width, y * sceneSize_.height); }

void ShampooScene::setContents()
{
    setBackground("3_ShampooScene/bg.png");
    addHUD();
    setNavButtons();

    // The buttons stay on the scene layer, placed by the background's size.
    nextButton_->setPosition(ofBackground(0.65f, 0.772f));
    backButton_->setVisible(false);
    nextButton_->setVisible(false);

    addCharacter();
    addMiniProgressBar();

    pointer_ = Sprite::createOrBlank("Buttons/pointer.png");
    pointer_->setVisible(false);
    background_->addChild(pointer_, kPointerZ);

    Sprite* shelf = Sprite::createOrBlank("3_ShampooScene/shelf.png");
    Backdrop::surround(shelf, "3_ShampooScene/shelf.png", Backdrop::Bottom, Backdrop::Left | Backdrop::Right);
    const Size shelfSize = shelf->getContentSize();
    shelf->setPosition(0.5f * sceneSize_.width, -0.5f * shelfSize.height);
    background_->addChild(shelf, kShelfZ);
    shelf->runAction(MoveTo::create(1.0f, Point(0.5f * sceneSize_.width, 0.5f * shelfSize.height)));

    shower_ = Sprite::createOrBlank("3_ShampooScene/shower.png");
    shower_->setPosition(showerAwayX(*shower_, sceneSize_), 0.8f * shower_->getContentSize().height);
    background_->addChild(shower_, kPointerZ);
    bringShower();

    background_->runAction(
        Sequence::create(DelayTime::create(1.5f), CallFunc::create(this, &ShampooScene::startupCallBack)));

    waterDrops_ = Sprite::createOrBlank("3_ShampooScene/water_drops.png");
    waterDrops_->setPosition(ofBackground(0.5f, 0.4f));
    waterDrops_->setOpacity(0);
    background_->addChild(waterDrops_, kFoamZ);
}

void ShampooScene::addCharacter()
{
    Player* player = GameManager::sharedGameManager()->getPlayer();
    Girl* girl = player ? player->getCurrentCharacter() : nullptr;
    girl_ = girl;
    if (girl) {
        Sprite* body = girl->getCharacterImage();
        characterImage_ = body;
        body->setPosition(ofBackground(0.5f, 0.25f));
        background_->addChild(body, kCharacterZ);
        girl->animateCharacter();
        Sprite* hair = girl->getDefaultHair();
        hair->setScale(0.9f);
        body->addChild(hair);
        wetHair_ = girl->getWetHair();
        wetHair_->setScale(0.9f);
        wetHair_->setOpacity(0);
        body->addChild(wetHair_);
    } else {
        log("ShampooScene: no girl is chosen; the wash goes on without her");
    }

    shampooBlob_ = Sprite::createOrBlank("3_ShampooScene/shampoo_particle.png");
    shampooBlob_->setPosition(ofBackground(0.51f, 0.52f));
    shampooBlob_->setScale(0);
    background_->addChild(shampooBlob_, kShampooBlobZ);

    conditionerBlob_ = Sprite::createOrBlank("3_ShampooScene/conditioner_particle.png");
    conditionerBlob_->setPosition(ofBackground(0.51f, 0.52f));
    conditionerBlob_->setScale(0);
    background_->addChild(conditionerBlob_, kConditionerBlobZ);
}

void ShampooScene::startupCallBack()
{
    // Each row holds a reference to a member, so the loop below fills in the scene's own pointers,
    // not copies.
    const struct {
        Sprite*& field;
        const char* picture;
        const float* home;
    } pieces[] = {
        {shampooBottle_, "3_ShampooScene/shampoo.png", kShampooHome},
        {conditionerBottle_, "3_ShampooScene/conditioner.png", kConditionerHome},
        {towel_, "3_ShampooScene/towel.png", kTowelHome},
    };
    for (const auto& piece : pieces) {
        piece.field = Sprite::createOrBlank(piece.picture);
        piece.field->setPosition(ofBackground(piece.home[0], piece.home[1]));
        piece.field->setOpacity(0);
        background_->addChild(piece.field, kBottleZ);
        piece.field->runAction(FadeIn::create(1.3f));
    }
    for (float x : {0.25f, 0.5f, 0.75f}) {
        addParticles(background_, particles("Particles/particle_blue.plist", 0.1f), ofBackground(x, 0.1f), kSparkleZ);
    }
}

void ShampooScene::bringShower()
{
    // Touches stay off for the whole visit of the shower, until showerEnded.
    disableTouch();
    const Size size = shower_->getContentSize();
    shower_->runAction(Sequence::create(MoveTo::create(kShowerMoveTime, Point(0.8f * size.width, 0.8f * size.height)),
                                        CallFunc::create(this, &ShampooScene::showerButtonCallback)));
}

void ShampooScene::showerButtonCallback()
{
    sounds().playShowerSound();
    const Size size = shower_->getContentSize();
    addParticles(shower_, particles("Particles/shower_particle.plist", 2.5f),
                 Point(0.715f * size.width, 0.9f * size.height), -1, invContentScale());
    if (wetHair_) wetHair_->runAction(FadeTo::create(kWettingTime, 255));

    if (shampooDone_) {
        shampooDone_ = false;
        shampooRinsed_ = true;
        rinseFoams();
    } else if (conditionerDone_) {
        conditionerDone_ = false;
        conditionerRinsed_ = true;
        rinseFoams();
        askForPicture(waterDrops_);
    }

    shower_->runAction(Sequence::create(
        DelayTime::create(kShowerRunTime),
        MoveTo::create(kShowerMoveTime, Point(showerAwayX(*shower_, sceneSize_), shower_->getPositionY())),
        CallFunc::create(this, &ShampooScene::showerEnded)));
}

void ShampooScene::rinseFoams()
{
    // From each foam's own opacity, so the faint conditioner foams never flash up first.
    for (Sprite* foam : foams_) {
        // The foams are still children of the background while they fade, and each removes itself
        // at the end.
        foam->runAction(Sequence::create(FadeTo::create(kRinseTime, 0), CallFunc::create(removeNode)));
    }
    // Emptying the list also sets the progress count back to 0, which the towel step relies on
    // because it counts in the same list.
    foams_.clear();
}

void ShampooScene::showerEnded()
{
    letGoOfPicture(shower_);
    enableTouch();
    if (!shampooRinsed_) {
        phase_ = kShampoo;
        startShampooMode();
    } else if (!conditionerRinsed_) {
        if (rubZone_) rubZone_->removeFromParent();
        rubZone_ = nullptr;
        phase_ = kConditioner;
        startConditionerMode();
    } else if (!towelDone_) {
        whenPictureIn(waterDrops_, &ShampooScene::startTowelMode);
    } else {
        phase_ = kFinished;
        hudMenu_->setVisible(false);
        nextButton_->setVisible(true);
        nextButton_->runAction(RepeatForever::create(
            Sequence::create(ScaleTo::create(1.0f, 1.0f, 1.1f), ScaleTo::create(0.9f, 1.0f, 0.9f))));
    }
}

void ShampooScene::startTowelMode()
{
    phase_ = kTowel;
    // The towel may start at once: what it dries while the drops come in stays dried.
    waterDrops_->runAction(Progress::create(kDropsFadeInTime, [this](float t) { showDrops(t); }));
    setPointerPosition(towel_);
}

void ShampooScene::startShampooMode() { setPointerPosition(shampooBottle_); }

void ShampooScene::shampooCallback() { pickUp(shampooBottle_, &ShampooScene::moveShampooBottle); }

void ShampooScene::moveShampooBottle()
{
    pour(shampooBottle_, kShampooProduct, &ShampooScene::startShampooParticle, &ShampooScene::addShampooLayer);
}

void ShampooScene::startShampooParticle() { startStream(shampooBottle_, shampooBlob_, kShampooProduct); }

void ShampooScene::addShampooLayer() { addRubLayer(kShampooProduct); }

void ShampooScene::startConditionerMode()
{
    const Size bottle = conditionerBottle_->getContentSize();
    addParticles(conditionerBottle_, particles("Particles/ColoredStars.plist", 1.0f),
                 Point(0.5f * bottle.width, 0.75f * bottle.height), 6);
    // phase_ is already kConditioner here, so the pointer sits on the bottle's position without
    // the shift used for the shampoo.
    setPointerPosition(conditionerBottle_);
}

void ShampooScene::conditionerCallback() { pickUp(conditionerBottle_, &ShampooScene::moveConditionerBottle); }

void ShampooScene::moveConditionerBottle()
{
    pour(conditionerBottle_, kConditionerProduct, &ShampooScene::startConditionerParticle,
         &ShampooScene::addConditionerLayer);
}

void ShampooScene::startConditionerParticle()
{
    startStream(conditionerBottle_, conditionerBlob_, kConditionerProduct);
}

void ShampooScene::addConditionerLayer() { addRubLayer(kConditionerProduct); }

void ShampooScene::askForPicture(const Sprite* piece)
{
    Director::getInstance()->whenPicturesReady(pictureOf(*piece), [] {});
}

void ShampooScene::whenPictureIn(const Sprite* piece, void (ShampooScene::*then)())
{
    Director::getInstance()->whenPicturesReady(pictureOf(*piece),
                                               [self = RefPtr<ShampooScene>(this), then] { (self.get()->*then)(); });
}

void ShampooScene::letGoOfPicture(const Sprite* piece) { Director::getInstance()->releasePictures(pictureOf(*piece)); }

bool ShampooScene::asksForPicturesOf(const Node& part) const { return &part == waterDrops_; }

void ShampooScene::pickUp(Sprite* bottle, void (ShampooScene::*move)())
{
    disableTouch();
    sounds().playButtonClick();
    bottle->stopAllActions();
    bottle->setScale(1);
    (this->*move)();
}

void ShampooScene::pour(Sprite* bottle, const Product& product, void (ShampooScene::*stream)(),
                        void (ShampooScene::*layer)())
{
    // Tip, start the stream, wait, lay the rub zone, go home, then allow touches. A Spawn lasts as
    // long as its longest part, so the shampoo takes 0.5 + 2.5 + 0.5 = 3.5 s and the conditioner
    // 0.5 + 1 + 1 = 2.5 s. The rub layer comes before the way home, so zone and foams are ready
    // when touches return.
    bottle->runAction(Sequence::create(
        Spawn::create(MoveTo::create(kTipTime, ofBackground(kPourPlace[0], kPourPlace[1])),
                      RotateTo::create(kTipTime, 90)),
        CallFunc::create(this, stream), DelayTime::create(product.pourTime), CallFunc::create(this, layer),
        Spawn::create(MoveTo::create(product.returnTime, ofBackground(product.home[0], product.home[1])),
                      RotateTo::create(kTipBackTime, 0)),
        CallFunc::create(this, &ShampooScene::enableTouch)));
}

void ShampooScene::startStream(Sprite* bottle, Sprite* blob, const Product& product)
{
    sounds().playPourSound();
    if (blob) blob->runAction(ScaleTo::create(3.0f, product.blobScale));
    ParticleSystem* stream = particles("Particles/ShampooSpill.plist", product.streamTime);
    if (stream) stream->setTexture("Particles/shampooTex.png");
    const Size size = bottle->getContentSize();
    const float drop = 0.05f * (product.dropByWidth ? size.width : size.height);
    addParticles(background_, stream, bottle->getPosition() + Point(0.86f * size.width, -drop), kStreamZ,
                 invContentScale());
}

void ShampooScene::addRubLayer(const Product& product)
{
    addProgressBar();
    // The count must start afresh for this product; the five foams added below are then its first
    // five steps.
    foams_.clear();
    // The zone covers 0.35 to 0.68 of the background's width and 0.435 to 0.585 of its height,
    // with the blob's starting place (0.51, 0.52) inside it.
    rubZone_ = LayerColor::create(kRubZoneColour, 0.33f * sceneSize_.width, 0.15f * sceneSize_.height);
    rubZone_->setPosition(ofBackground(0.35f, 0.435f));
    background_->addChild(rubZone_, product.zoneZ);

    const Point zone = rubZone_->getPosition();
    // The foams climb in a slanted row. For the shampoo the offsets before adjustment run from
    // (120, 80) to (200, 120), for the conditioner from (70, 30) to (150, 70).
    for (int i = 0; i < 5; ++i) {
        const Point at(
            zone.x + i * GameManager::getWidthAdjustedPoint(20) + GameManager::getWidthAdjustedPoint(product.foamX),
            zone.y + i * GameManager::getHeightAdjustedPoint(10) + GameManager::getHeightAdjustedPoint(product.foamY));
        // Added at opacity 0, then faded in over a second to the product's own strength.
        addFoam(at, 0);
        if (product.rotatedFoams) foams_.back()->setRotation(static_cast<float>(Random::shared().lrand48() % 360));
        foams_.back()->runAction(FadeTo::create(1.0f, product.foamOpacity));
    }
}

void ShampooScene::addRubbedFoam(const Point& at, std::uint8_t opacity)
{
    const std::size_t n = foams_.size();
    // Half the lather in, the rinse that brings the shower back is near.
    if (n == kFullCount / 2) askForPicture(shower_);
    addFoam(at, opacity);
    Sprite* dab = foams_.back();
    double share = static_cast<double>(n) * kDabSizeStep;
    share -= std::floor(share);
    const float size = kDabSmallest + kDabSizes * static_cast<float>(share);
    dab->setRotation(static_cast<float>((static_cast<int>(n) * kDabTurnStep) % 360));
    dab->setScale(size * kDabPopFrom);
    dab->runAction(ScaleTo::create(kDabPopTime, size));
}

void ShampooScene::lookAt(const Touch* touch) const
{
    if (girl_ && characterImage_) girl_->setEyesPosition(characterImage_->convertTouchToNodeSpace(touch));
}

void ShampooScene::addFoam(const Point& at, std::uint8_t opacity)
{
    Sprite* foam = Sprite::createOrBlank("3_ShampooScene/foam.png");
    foam->setPosition(at);
    foam->setOpacity(opacity);
    background_->addChild(foam, kFoamZ);
    // Being in the list makes this foam count as progress and lets rinseFoams find it later.
    foams_.pushBack(foam);
}

void ShampooScene::addBubbleBurst()
{
    const Size zone = rubZone_->getContentSize();
    addParticles(rubZone_, particles("Particles/bubbles_particle.plist", 0.1f),
                 Point(0.5f * zone.width, 0.6f * zone.height), 6, invContentScale());
}

void ShampooScene::addProgressBar()
{
    barBase_ = Sprite::createOrBlank("3_ShampooScene/progression_bar_base.png");
    // Built off the left side and slid in to 0.2 of the width by the move below.
    barBase_->setPosition(ofBackground(-0.5f, 0.5f));
    barBase_->setScale(0.65f);
    background_->addChild(barBase_, kBarZ);

    const Size base = barBase_->getContentSize();
    barFill_ = Sprite::createOrBlank("3_ShampooScene/progression_bar_top.png");
    // Anchored at its bottom edge, so a growing vertical scale fills the bar upwards.
    barFill_->setAnchorPoint(Point(0.5f, 0));
    barFill_->setPosition(0.5f * base.width, 0.01f * base.height);
    barFill_->setScaleY(0);
    barBase_->addChild(barFill_, 1);

    barBase_->runAction(MoveTo::create(kBarMoveTime, ofBackground(0.2f, 0.5f)));
}

void ShampooScene::removeProgressBar()
{
    // Runs even when there is no bar, so the rub sounds end with the step in either case.
    stopLoops();
    if (!barBase_) return;
    // The leaving bar is the action's own business: the scene already forgets it, so a bar
    // built for the next step is never confused with it.
    barBase_->runAction(Sequence::create(MoveTo::create(kBarMoveTime, ofBackground(-0.3f, 0.5f)),
                                         CallFunc::create([](Node* base) { base->removeAllChildren(); }),
                                         CallFunc::create(removeNode)));
    barBase_ = nullptr;
    barFill_ = nullptr;
}

void ShampooScene::updateProgressBar()
{
    // The cast avoids whole-number division, which would give 0 until the bar is full. Half of
    // kFullCount gives a scale of 0.5. The five starting foams are included, so the first rub
    // shows six steps.
    if (barFill_) barFill_->setScaleY(static_cast<float>(foams_.size()) / kFullCount);
}

void ShampooScene::setPointerPosition(Node* target)
{
    if (!target || !target->getParent()) return;
    // Going through world space lets the target hang on a parent other than the background.
    const Point world = target->getParent()->convertToWorldSpace(target->getPosition());
    Point at = background_->convertToNodeSpace(world);
    // Lowers the hint by about a quarter of the bottle's height. phase_ must be set before this
    // call, as showerEnded does.
    if (phase_ == kShampoo) at.y -= 0.26f * shampooBottle_->getContentSize().height;

    pointer_->setPosition(at);
    pointer_->setScale(0.5f);
    pointer_->setVisible(true);
    pointer_->setColor(kPointerTint);
    // One hint at a time: a new target takes over the pulse and its sound.
    pointer_->stopAllActions();
    // Each round plays the sound, grows from 0.5 to full size while fading out, then returns to
    // 0.5 and full opacity in no time for the next round.
    pointer_->runAction(RepeatForever::create(
        Sequence::create(CallFunc::create([] { sounds().playPointerSound(); }),
                         Spawn::create(ScaleTo::create(kPointerPulseTime, 1.0f), FadeOut::create(kPointerPulseTime)),
                         Spawn::create(ScaleTo::create(0, 0.5f), FadeIn::create(0)))));
}

void ShampooScene::hidePointer()
{
    pointer_->setVisible(false);
    pointer_->stopAllActions();
}

// Only a flag the handlers test: touch events still arrive while it is off, and touchesEnded still
// lets go of grabs.
void ShampooScene::enableTouch() { touchesOn_ = true; }

void ShampooScene::disableTouch() { touchesOn_ = false; }

void ShampooScene::stopLoops()
{
    sounds().stopAllEffects();
    // stopAllEffects silences the loops of all fingers at once, so the whole list is emptied with
    // it.
    loopFingers_.clear();
}

void ShampooScene::startLoop(int finger, const std::function<void()>& play)
{
    play();
    // One finger may start several sounds in one touch, but it is listed once.
    if (!startedLoop(finger)) loopFingers_.push_back(finger);
}

bool ShampooScene::startedLoop(int finger) const
{
    return std::find(loopFingers_.begin(), loopFingers_.end(), finger) != loopFingers_.end();
}

Rect ShampooScene::getRectForSprite(const Sprite* sprite)
{
    const Size size = sprite->getContentSize();
    const Point at = sprite->getPosition();
    // Takes the position as the centre and leaves out scale and rotation. The conditioner's blob,
    // shown at half size, can thus be caught anywhere in its full picture size.
    return Rect(at.x - size.width / 2, at.y - size.height / 2, size.width, size.height);
}

Point ShampooScene::backgroundPoint(const Touch* touch) const
{
    return background_->convertToNodeSpace(touch->getLocation());
}

void ShampooScene::touchesBegan(const std::vector<Touch*>& touches)
{
    if (!touchesOn_ || touches.empty()) return;
    const Touch* touch = touches.front();
    const int finger = touch->getId();
    const Point p = backgroundPoint(touch);

    // The phase lasts through pouring and rubbing, so the taken flag is what keeps a second touch
    // on the bottle from pouring again.
    if (phase_ == kShampoo && !shampooBottleTaken_ && shampooBottle_ &&
        shampooBottle_->getBoundingBox().containsPoint(p)) {
        hidePointer();
        shampooBottleTaken_ = true;
        shampooCallback();
    } else if (phase_ == kConditioner && !conditionerBottleTaken_ && conditionerBottle_ &&
               conditionerBottle_->getBoundingBox().containsPoint(p)) {
        hidePointer();
        conditionerBottleTaken_ = true;
        conditionerCallback();
    } else if (phase_ == kTowel && towel_ && getRectForSprite(towel_).containsPoint(p)) {
        hidePointer();
        // The bar is built on the first grab only; letting go and catching the towel again carries
        // on with the same bar and count.
        if (!towelBarShown_) {
            addProgressBar();
            towelBarShown_ = true;
        }
        // A towel caught on its way home stays in the hand.
        towel_->stopAllActions();
        towelFinger_ = finger;
    }

    // These tests are separate from the chain above, so the touch that catches the towel also
    // starts its rubbing sound.
    if (towel_ && towel_->getBoundingBox().containsPoint(p)) startLoop(finger, [] { sounds().playTowelRub(); });
    if (!conditionerDone_ && conditionerBlob_ && phase_ == kConditioner &&
        getRectForSprite(conditionerBlob_).containsPoint(p)) {
        conditionerFinger_ = finger;
        startLoop(finger, [] { sounds().playSoapRub(); });
    }
    if (!shampooDone_ && shampooBlob_ && getRectForSprite(shampooBlob_).containsPoint(p)) {
        shampooFinger_ = finger;
        startLoop(finger, [] { sounds().playShampooRub(); });
    }
}

void ShampooScene::touchesMoved(const std::vector<Touch*>& touches)
{
    if (!touchesOn_ || touches.empty()) return;
    const Point p = backgroundPoint(touches.front());

    // A grab belongs to the finger that made it: another finger's moves never carry it off.
    const Touch* conditionerHand = conditionerFinger_ ? touchOf(touches, *conditionerFinger_) : nullptr;
    const Touch* shampooHand = shampooFinger_ ? touchOf(touches, *shampooFinger_) : nullptr;
    const Touch* towelHand = towelFinger_ ? touchOf(touches, *towelFinger_) : nullptr;
    if (conditionerBlob_ && conditionerHand && !conditionerDone_) {
        conditionerBlob_->setPosition(backgroundPoint(conditionerHand));
    }
    if (shampooBlob_ && shampooHand && !shampooDone_) shampooBlob_->setPosition(backgroundPoint(shampooHand));
    if (towel_ && towelHand) towel_->setPosition(backgroundPoint(towelHand));

    if (phase_ == kShampoo && rubZone_ && rubZone_->getBoundingBox().containsPoint(p)) {
        lookAt(touches.front());
        if (foams_.size() < kFullCount) {
            addRubbedFoam(p, 255);
            if (shampooBlob_ && (!shampooFinger_ || shampooHand == touches.front())) shampooBlob_->setPosition(p);
            updateProgressBar();
            addBubbleBurst();
        } else {
            finishRub(shampooBlob_, shampooDone_, shampooFinger_);
        }
    }
    if (phase_ == kConditioner && rubZone_ && rubZone_->getBoundingBox().containsPoint(p)) {
        lookAt(touches.front());
        if (foams_.size() < kFullCount) {
            addRubbedFoam(p, kConditionerProduct.foamOpacity);
            updateProgressBar();
            addBubbleBurst();
        } else {
            finishRub(conditionerBlob_, conditionerDone_, conditionerFinger_);
        }
    }
    // Only the hand with the towel dries: another finger moving while it rests on the head
    // rubs nothing.
    if (phase_ == kTowel && rubZone_ && towel_ && (!towelFinger_ || towelHand) &&
        rubZone_->getBoundingBox().intersectsRect(getRectForSprite(towel_))) {
        lookAt(towelHand ? towelHand : touches.front());
        countTowelStep();
    }
}

void ShampooScene::finishRub(Sprite*& blob, bool& done, std::optional<int>& grab)
{
    done = true;
    phase_ = kRinsing;
    removeProgressBar();
    disableTouch();
    whenPictureIn(shower_, &ShampooScene::bringShower);
    if (blob) {
        letGoOfPicture(blob);
        blob->removeFromParent();
    }
    blob = nullptr;
    // The grab ends with the blob.
    grab.reset();
}

void ShampooScene::countTowelStep()
{
    if (foams_.size() < kFullCount) {
        foams_.pushBack(Sprite::create());
        updateProgressBar();
        // While the drops still fade in, their fade takes the count into account itself.
        if (waterDrops_->getNumberOfRunningActions() == 0) showDrops(1.0f);
        // The hair dries with every rub, as the drops do.
        if (wetHair_) {
            wetHair_->stopAllActions();
            wetHair_->setOpacity(static_cast<std::uint8_t>(255 - std::min<std::size_t>(foams_.size(), 255)));
        }
        return;
    }
    towelDone_ = true;
    phase_ = kFinished;
    removeProgressBar();
    // The washed girl leaves with no water on her.
    waterDrops_->stopAllActions();
    waterDrops_->runAction(Sequence::create(FadeTo::create(kDropsFadeOutTime, 0),
                                            CallFunc::create([this] { letGoOfPicture(waterDrops_); })));
    if (wetHair_) {
        wetHair_->stopAllActions();
        wetHair_->runAction(FadeTo::create(kDropsFadeOutTime, 0));
    }
    // The wash is over: the towel leaves the finger for good.
    towelFinger_.reset();
    towel_->stopAllActions();
    towel_->runAction(Sequence::create(MoveTo::create(kTowelHomeTime, ofBackground(kTowelHome[0], kTowelHome[1])),
                                       CallFunc::create(this, &ShampooScene::showerEnded)));
}

// Each counted towel step dries one step of opacity (of 255) off the drops; they stay dried.
void ShampooScene::showDrops(float fadedIn)
{
    // Halfway through the fade-in with 40 steps counted: 127.5 rounds to 128, less 40 leaves 88.
    // Early on, at 0.1, it is 26 - 40 = -14, which the clamp turns into 0 so the cast cannot wrap
    // round.
    const long wet = std::lround(255.0f * fadedIn) - static_cast<long>(foams_.size());
    waterDrops_->setOpacity(static_cast<std::uint8_t>(std::clamp(wet, 0L, 255L)));
}

void ShampooScene::touchesEnded(const std::vector<Touch*>& touches)
{
    for (const Touch* touch : touches) liftFinger(touch->getId());
}

// A lift ends what that finger started: its grabs and its rub loops, also while touches are
// off for a pour. With no loop going, every effect stops, as any lift always did.
void ShampooScene::liftFinger(int finger)
{
    if (startedLoop(finger) || (touchesOn_ && loopFingers_.empty())) stopLoops();

    const bool heldTowel = towelFinger_ == finger;
    if (girl_) girl_->setEyesToCenter(Point());
    for (std::optional<int>* grab : {&shampooFinger_, &conditionerFinger_, &towelFinger_}) {
        if (*grab == finger) grab->reset();
    }
    if (!touchesOn_) return;

    // The towel goes home when its own hand lets go, or on any lift while nobody holds it.
    if (phase_ == kTowel && towel_ && !towelDone_ && (heldTowel || !towelFinger_)) {
        hidePointer();
        sendTowelHome();
    }
}

void ShampooScene::touchesCancelled(const std::vector<Touch*>& touches) { touchesEnded(touches); }

void ShampooScene::sendTowelHome()
{
    towel_->stopAllActions();
    // The pointer comes back when the towel has arrived, so the hint marks its resting place.
    // Catching the towel on the way stops this sequence and with it the hint.
    towel_->runAction(Sequence::create(MoveTo::create(kTowelHomeTime, ofBackground(kTowelHome[0], kTowelHome[1])),
                                       CallFunc::create([this] { setPointerPosition(towel_); })));
}

void ShampooScene::nextBtnPressed()
{
    // Effects are stopped before the click is played, or the click would be cut off too.
    sounds().stopAllEffects();
    sounds().playButtonClick();
    changeScene([] { return TransitionSlideInR::create(kTransitionTime, HairStyleScene::scene()); });
}

void ShampooScene::prevBtnPressed()
{
    sounds().stopAllEffects();
    changeScene([] { return TransitionSlideInL::create(kTransitionTime, CharacterSelectionScene::scene()); });
    sounds().playButtonClick();
}

void ShampooScene::replayButtonCallback()
{
    // A loop under a finger still down would otherwise outlive the wash it belongs to.
    sounds().stopAllEffects();
    // A new scene is built, so the wash starts again from the first shower.
    changeScene([] { return TransitionSlideInR::create(kTransitionTime, ShampooScene::scene()); });
    sounds().playButtonClick();
}
