/*
 * Runs the salon screen: it builds the girl, shelf and tool bar, then feeds one finger's touches
 * to the tool in use. Choosing a tool stores a pair of member function pointers: applyTool calls
 * the first while the finger works, endStroke the second when the stroke is over. The state in
 * finger_ tells how far the touch has come and decides which of these calls still count. Strokes
 * and picks are bracketed by calls to undo_, so each begin needs its end on the paths that leave
 * early too. Pickers and the portrait wait for their pictures, so their callbacks check that they
 * are still wanted.
 */
#include "hair/HairStyleScene.h"

#include "album/AlbumLayer.h"
#include "pickers/PopupLayer.h"
#include "pickers/ScrollLayer.h"
#include "pickers/ToolTag.h"
#include "scenes/Backdrop.h"
#include "scenes/CharacterSelectionScene.h"
#include "scenes/ScreenPins.h"

#include "bridge/GoogleAnalyticsX.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/director/Transition.h"
#include "engine/input/Touch.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"
#include "engine/services/TextureCache.h"

#include <algorithm>

using namespace engine;

namespace {

// The first three order the children of background_, while the tool bar, the tool in hand and the
// picker are ordered in the scene itself, so the two groups are not compared with each other.
constexpr int kCharacterZ = 1;
constexpr int kShelfZ = 6;
constexpr int kPointingHandZ = 6;
constexpr int kToolBarZ = 10;
// Above the girl and her hair, under the tool bar it comes from.
constexpr int kToolInHandZ = 9;
constexpr int kPickerZ = 25;

constexpr Point kCharacterPlace{0.5f, 0.25f};

// The selected tool-bar item stands this many design units above its place.
constexpr float kSelectedLift = 30;
constexpr float kSelectMoveTime = 0.1f;

constexpr Point kHintPlace{0.6f, 0.5f};
constexpr float kHintStrokeTime = 0.75f;
constexpr unsigned kHintStrokes = 3;

constexpr float kBlinkTime = 1.75f;
constexpr unsigned kBlinks = 2;
constexpr float kBlinkPause = 2;
// Marks the salon's blinking loop on the eyes, so that it is never started twice.
constexpr int kBlinkLoopTag = 0x626c6b;

// The hair's motion steps with the frames while the salon is on the screen.
constexpr const char* kHairMotionKey = "hairMotion";

// The portrait.
constexpr float kPortraitReplayFadeTime = 0.5f;
constexpr float kSalonReplayTime = 0.5f;

SoundManager& sounds() { return *SoundManager::sharedSoundManager(); }
GameManager& manager() { return *GameManager::sharedGameManager(); }
Size winSize() { return Director::getInstance()->getWinSize(); }

} // namespace

const HairStyleScene::AccessoryRules& HairStyleScene::rules(Accessory kind)
{
    // Indexed by the kind's numeric value, so the rows must keep the order of the Accessory
    // enumerators. Being static, the table outlives the references handed out.
    static const AccessoryRules table[SalonAccessories::kKinds] = {
        {"Glasses", "glasses_Day9", "glasses_Day10", &HairStyleScene::buttonGlassesCallBacks},
        {"Cap", "cap_Day15", "cap_Day16", &HairStyleScene::buttonCapCallBacks},
        {"flower", "flower_Day11", "flower_Day12", &HairStyleScene::buttonFlowerCallBacks},
        {"Pin", "Pins_Day1", "Pins_Day20", &HairStyleScene::buttonPinCallBacks},
    };
    return table[static_cast<std::size_t>(kind)];
}

Scene* HairStyleScene::scene() { return sceneWith(create(), "HairStyleScene"); }

HairStyleScene* HairStyleScene::create()
{
    return autoreleaseIfInitialised(new HairStyleScene(), [](HairStyleScene& s) { return s.init(); });
}

bool HairStyleScene::init()
{
    if (!BaseScene::init()) return false;
    setBackground("4_HairStyle/bg.png");
    // Tested before setContent, because girl() and the code that uses it go through the player and
    // his current character without a test of their own.
    Player* player = manager().getPlayer();
    if (!player || !player->getCurrentCharacter()) {
        log("HairStyleScene: no girl to style");
        return false;
    }
    // Every visit starts without add-ons.
    player->getPlacedAddons().clear();
    GoogleAnalyticsX::GA_sendScreenMeasurement("Salon Screen");
    setContent();
    showsLater({"Particles/sparkle.png"}); // what a worn accessory sparkles with
    addHUD();
    return true;
}

void HairStyleScene::setContent()
{
    setTouchEnabled(true);
    player_ = manager().getPlayer();

    Sprite* chair = Sprite::createOrBlank("4_HairStyle/chair.png");
    chair->setPosition(sceneSize_.width * 0.5f, chair->getContentSize().height * 0.5f);
    background_->addChild(chair);

    // The character comes first: the accessories are attached to the picture it sets, and
    // addScrollLayer measures that picture against the shelf.
    addCharacter();
    // The sight goes in as a callback because shelf_ and toolBar_, which sight() dereferences, are
    // made further down. It must not be called before both exist.
    accessories_.attach(player_, characterImage_, sceneSize_, [this] { return sight(); });

    shelf_ = Sprite::createOrBlank("3_ShampooScene/shelf.png");
    Backdrop::surround(shelf_, "3_ShampooScene/shelf.png", Backdrop::Bottom, Backdrop::Left | Backdrop::Right);
    shelf_->setPosition(sceneSize_.width * 0.5f, shelf_->getContentSize().height * 0.5f);
    background_->addChild(shelf_, kShelfZ);

    addScrollLayer();
    undo_.addButton(*this);
    toolInHand_.attach(this, kToolInHandZ);

    pointingHand_ = Sprite::createOrBlank("4_HairStyle/pointing_hand.png");
    background_->addChild(pointingHand_, kPointingHandZ);
    pointingHand_->setRotation(-90);
    pointingHand_->setVisible(false);
}

Girl* HairStyleScene::girl() const { return player_->getCurrentCharacter(); }

void HairStyleScene::addCharacter()
{
    characterImage_ = girl()->getCharacterImage();
    characterImage_->setPosition(sceneSize_.width * kCharacterPlace.x, sceneSize_.height * kCharacterPlace.y);
    background_->addChild(characterImage_, kCharacterZ);
    // Null when no sprite carries the tag; the eye methods test for that and then do nothing.
    eyeBlink_ = dynamic_cast<Sprite*>(characterImage_->getChildByTag(Girl::kEyeBlinkTag));
    girl()->animateCharacter();
    strokes_.hangHair(*girl(), characterImage_);
    // Runs after animateCharacter, so that the actions it clears from the eyes include those
    // started there.
    resetEyesBlinking();
}

void HairStyleScene::addScrollLayer()
{
    toolBar_ = ScrollLayer::create(this, &HairStyleScene::toolCallback, &HairStyleScene::nextBtnPressed);
    toolBar_->setPosition(winSize().width * 0.5f, 0);
    // Both boxes are in background_'s space. The shelf and the tool bar get the same offset, so
    // that they shift together.
    const Point counter = ScreenPins::counterOffset(shelf_->getBoundingBox(), characterImage_->getBoundingBox());
    shelf_->setPosition(shelf_->getPosition() + counter);
    toolBar_->setEdgeOffset(counter);
    addChild(toolBar_, kToolBarZ);
}

// Tool bar

void HairStyleScene::toolCallback(Ref* sender)
{
    auto* item = dynamic_cast<MenuItem*>(sender);
    if (!item) {
        log("HairStyleScene::toolCallback: the sender is no tool-bar item");
        return;
    }
    // Tapping the tool in use again does nothing, not even end its stroke. Accessory buttons can
    // be tapped again, because openPicker clears the selection.
    if (item == selectedItem_) return;
    girl()->playCharacterSound();
    clearHint();

    const int tag = item->getTag();
    // An add-on is put on at once and is no tool: returning before selectItem keeps the present
    // tool raised and installed.
    if (tag == kAddonTag) {
        pickAddon(item);
        return;
    }
    if (selectedItem_ && tag == kColourTag) {
        const HairColor* colour = colourFor(item);
        if (colour && colour->isLocked()) {
            showDailyBonusPopUp();
            return;
        }
    }
    selectItem(item);

    // Cases that break have installed a tool and share the hint below. Those that return look
    // after themselves: a picker needs no hint, and pickColour shows it only once the colour
    // proves to be unlocked.
    switch (tag) {
    case kDryerTag: startDryerMode(); break;
    case kCombTag: startCombMode(); break;
    case kScissorsTag: startScissorMode(); break;
    case kTrimmerTag: startTrimmerMode(); break;
    case kOilTag: startOilMode(); break;
    case kStraightenerTag: startStraightnerMode(); break;
    case kCurlerTag: startCurlerMode(); break;
    case kColourTag: pickColour(item); return;
    case kGlassesButtonTag: onButtonGlassesCallBacks(); return;
    case kFlowerButtonTag: onButtonFlowerCallBacks(); return;
    case kCapButtonTag: onButtonCapCallBacks(); return;
    case kPinButtonTag: onButtonPinCallBacks(); return;
    default: return;
    }
    showIndicatingArrow();
    hintActive_ = true;
}

void HairStyleScene::selectItem(MenuItem* item)
{
    if (selectedItem_) moveItem(selectedItem_, false);
    selectedItem_ = item;
    moveItem(item, true);
}

void HairStyleScene::clearSelectedItem()
{
    if (selectedItem_) moveItem(selectedItem_, false);
    selectedItem_ = nullptr;
}

void HairStyleScene::moveItem(MenuItem* item, bool raised)
{
    // emplace keeps the first position stored for an item, so a tap in mid-move does not take a
    // half-raised place for home. With home at 10 and the item caught at 25, it still goes back to
    // 10.
    const Point home = itemHomes_.emplace(item, item->getPosition()).first->second;
    const Point lift(0, raised ? GameManager::getHeightAdjustedPoint(kSelectedLift) : 0);
    // A move still running would pull the item towards its old target against the new one.
    item->stopAllActions();
    item->runAction(MoveTo::create(kSelectMoveTime, home + lift));
}

// Pairs a button with the colour at the same index, so both lists must keep the same order.
// Returns null for an item that is no colour button or lies past the end of the colours; callers
// must test for it.
HairColor* HairStyleScene::colourFor(const MenuItem* item) const
{
    const std::ptrdiff_t at = toolBar_->getColourButtons().indexOf(item);
    const auto& colours = manager().getHairColors();
    return at >= 0 && static_cast<std::size_t>(at) < colours.size() ? colours[at] : nullptr;
}

void HairStyleScene::pickColour(MenuItem* item)
{
    const HairColor* colour = colourFor(item);
    if (!colour) {
        log("HairStyleScene: a colour button with no colour");
        return;
    }
    if (colour->isLocked()) {
        showDailyBonusPopUp();
        return;
    }
    // Set only past the lock test, so a refused colour leaves the present one in place. Both the
    // spray and the tool in hand read it at each touch event.
    currentColour_ = colour->getColor();
    showIndicatingArrow();
    hintActive_ = true;
    startColorMode();
}

void HairStyleScene::pickAddon(MenuItem* item)
{
    const std::ptrdiff_t at = toolBar_->getAddonButtons().indexOf(item);
    const auto& addons = manager().getAddons();
    if (at < 0 || static_cast<std::size_t>(at) >= addons.size()) {
        log("HairStyleScene: an add-on button with no add-on");
        return;
    }
    Addon* addon = addons[at];
    if (addon->isLocked()) {
        showDailyBonusPopUp();
        return;
    }
    // The index counts from zero, so these are the fifth and sixth add-ons.
    if (at == 4) GoogleAnalyticsX::GA_sendEvent("Daily_Bonus_Catatgory", "Used", "Used_Addon1_Day4");
    if (at == 5) GoogleAnalyticsX::GA_sendEvent("Daily_Bonus_Catatgory", "Used", "Used_Addon2_Day5");

    // The girl wears it from the accessories' sheet, which the tool bar's page does not show.
    const std::string picture = addon->getInGameImageName();
    std::vector<RefPtr<Texture>> pictures;
    addPicture(pictures, TextureCache::getInstance()->getPicture(picture));
    // The callback holds the scene by a counted reference, which keeps it alive until the picture
    // is ready. The undo step opens inside the callback, so that a stroke made during the wait
    // does not fall into it.
    Director::getInstance()->whenPicturesReady(std::move(pictures), [self = RefPtr<HairStyleScene>(this), picture] {
        self->undo_.pickBegins();
        self->accessories_.putOnAddon(picture);
        self->undo_.stepEnds();
    });
}

// Modes

void HairStyleScene::installTool(ToolHandler handler, ToolEndHandler endHandler)
{
    // Must come before the handlers are replaced: endStroke calls the old tool's end handler, and
    // with the new one in its place the dryer would go on shaking the hair. The finger then has to
    // lift before the new tool works.
    endStroke();
    sounds().playButtonClick();
    toolHandler_ = handler;
    toolEndHandler_ = endHandler;
}

void HairStyleScene::startDryerMode()
{
    installTool(&HairStyleScene::dryerTouches, &HairStyleScene::dryerTouchesEnded);
}
void HairStyleScene::startCombMode() { installTool(&HairStyleScene::combTouches, &HairStyleScene::combTouchesEnd); }
void HairStyleScene::startScissorMode()
{
    installTool(&HairStyleScene::scissorsTouches, &HairStyleScene::scissorsTouchesEnd);
}
void HairStyleScene::startTrimmerMode()
{
    installTool(&HairStyleScene::trimmerTouches, &HairStyleScene::trimmerTouchesEnd);
}
// This tool and the two below start no sound and hold no strands between touches, so they have no
// end handler.
void HairStyleScene::startOilMode() { installTool(&HairStyleScene::magicOilTouches, nullptr); }
void HairStyleScene::startStraightnerMode() { installTool(&HairStyleScene::straightnerTouches, nullptr); }
void HairStyleScene::startCurlerMode() { installTool(&HairStyleScene::curlerTouches, nullptr); }
void HairStyleScene::startColorMode() { installTool(&HairStyleScene::colorTouches, &HairStyleScene::colorTouchesEnd); }

void HairStyleScene::showIndicatingArrow()
{
    // A hint cut short leaves the hand part of the way along its stroke, so the actions are
    // stopped and the place set again before it restarts.
    pointingHand_->stopAllActions();
    pointingHand_->setVisible(true);
    pointingHand_->setPosition(sceneSize_.width * kHintPlace.x, sceneSize_.height * kHintPlace.y);
    const float w = pointingHand_->getContentSize().width;
    // One stroke goes a hand's width left and back in 1.5 seconds; three of them take 4.5 seconds,
    // and then the hand hides itself.
    pointingHand_->runAction(
        Sequence::create(Repeat::create(Sequence::create(MoveBy::create(kHintStrokeTime, Point(-w, 0)),
                                                         MoveBy::create(kHintStrokeTime, Point(w, 0))),
                                        kHintStrokes),
                         Hide::create()));
}

// Eyes

void HairStyleScene::resetEyesBlinking()
{
    // closeEyes removes the tagged loop, so this starts it again after the dryer; while the loop
    // still runs, the call changes nothing.
    if (!eyeBlink_ || eyeBlink_->getActionByTag(kBlinkLoopTag)) return;
    // The one blinking loop on her eyes: it takes over from the figure's own.
    eyeBlink_->stopAllActions();
    // The fades of zero length switch the opacity at once, and the move by nothing only fills
    // time. One round lasts 1.75 seconds of blinking and 2 of pause, 3.75 in all.
    Action* loop = RepeatForever::create(Sequence::create(FadeIn::create(0), Blink::create(kBlinkTime, kBlinks),
                                                          FadeOut::create(0), MoveBy::create(kBlinkPause, Point())));
    loop->setTag(kBlinkLoopTag);
    eyeBlink_->runAction(loop);
}

void HairStyleScene::closeEyes()
{
    if (!eyeBlink_) return;
    eyeBlink_->stopAllActions();
    // The stopped loop may have left the sprite hidden or transparent, so visibility and opacity
    // both have to be restored.
    eyeBlink_->setVisible(true);
    eyeBlink_->setOpacity(255);
}

// The warm air makes her laugh; blades and clippers by her ears make her gasp.
void HairStyleScene::changeLipsExpression()
{
    // The face follows the handler installed at this moment, so this is to be called from a tool's
    // own touches.
    girl()->showMouth(toolHandler_ == &HairStyleScene::dryerTouches ? GirlFace::Mouth::Delighted
                                                                    : GirlFace::Mouth::Surprised);
}

void HairStyleScene::resetLipsExpression() { girl()->showMouth(GirlFace::Mouth::Smile); }

// Accessories

void HairStyleScene::onButtonGlassesCallBacks() { openPicker(Accessory::Glasses); }
void HairStyleScene::onButtonCapCallBacks() { openPicker(Accessory::Cap); }
void HairStyleScene::onButtonFlowerCallBacks() { openPicker(Accessory::Flower); }
void HairStyleScene::onButtonPinCallBacks() { openPicker(Accessory::Pin); }

void HairStyleScene::openPicker(Accessory kind)
{
    const AccessoryRules& rule = rules(kind);
    // Ends a stroke under way before the picker comes, so that its sounds stop and the tool is put
    // back. The tool stays installed, though its item is lowered.
    endStroke();
    clearSelectedItem();
    sounds().playButtonClick();
    GoogleAnalyticsX::GA_sendEvent("Engagement", "Button", rule.buttonLabel);
    if (pickerPopup_) {
        pickerPopup_->removeFromParentWithAnimation(nullptr);
        // Cleared here and not left to the popup's own callback, so that the switch below starts
        // from null.
        pickerPopup_ = nullptr;
    }
    GameManager& shop = manager();
    switch (kind) {
    case Accessory::Glasses: pickerPopup_ = PopupLayer::create(this, rule.picked, shop.getGlasses()); break;
    case Accessory::Cap: pickerPopup_ = PopupLayer::create(this, rule.picked, shop.getCaps()); break;
    case Accessory::Flower: pickerPopup_ = PopupLayer::create(this, rule.picked, shop.getFlowers()); break;
    case Accessory::Pin: pickerPopup_ = PopupLayer::create(this, rule.picked, shop.getPins()); break;
    }
    if (!pickerPopup_) return;
    // Closed, it goes, and its board with it: nothing else will show it again.
    pickerPopup_->setGoneCallback([this, popup = pickerPopup_.get()] {
        // The callback of a popup that was replaced may come after the new one is stored, and must
        // not clear it. The captured pointer is only compared; a counted one would make the popup
        // keep itself alive.
        if (pickerPopup_ == popup) pickerPopup_ = nullptr;
    });
    Director::getInstance()->whenPicturesReady(
        Director::getInstance()->picturesOf(*pickerPopup_), // its grid's too, before it is built
        [self = RefPtr<HairStyleScene>(this), popup = RefPtr<PopupLayer>(pickerPopup_)] {
            // Another picker may have been opened, or this one dropped, while the pictures loaded;
            // then the popup is not added.
            if (self->pickerPopup_ == popup) self->addChild(popup, kPickerZ);
        });
}

void HairStyleScene::buttonGlassesCallBacks(Ref* item) { accessoryPicked(Accessory::Glasses, item); }
void HairStyleScene::buttonCapCallBacks(Ref* item) { accessoryPicked(Accessory::Cap, item); }
void HairStyleScene::buttonFlowerCallBacks(Ref* item) { accessoryPicked(Accessory::Flower, item); }
void HairStyleScene::buttonPinCallBacks(Ref* item) { accessoryPicked(Accessory::Pin, item); }

void HairStyleScene::accessoryPicked(Accessory kind, Ref* sender)
{
    auto* item = dynamic_cast<BaseItem*>(sender);
    if (!item) {
        log("HairStyleScene: the picker gave no item");
        return;
    }
    const AccessoryRules& rule = rules(kind);
    // Opened before takeOff, so that undoing the step also brings back what the girl wore before
    // the pick.
    undo_.pickBegins();
    accessories_.takeOff(kind, item);
    if (item->isLocked()) {
        showDailyBonusPopUp();
        if (item->getType() == "7") GoogleAnalyticsX::GA_sendEvent("Engagement", "Daily_Bonus", rule.lockedLabel7);
        if (item->getType() == "8") GoogleAnalyticsX::GA_sendEvent("Engagement", "Daily_Bonus", rule.lockedLabel8);
        // The locked path leaves early, so it has to close the step itself.
        undo_.stepEnds();
        return;
    }
    Sprite* sprite = accessories_.putOn(kind, item);
    undo_.stepEnds();
    sounds().playDailySoundEffect();
    addShimmerParticle(sprite->getPosition());
}

// The portrait

void HairStyleScene::nextBtnPressed()
{
    whenPicturesIn({"5_EndScene/bg.png", "5_EndScene/frame.png", "Particles/snowflake.png"},
                   [self = RefPtr<HairStyleScene>(this)] { self->showPortrait(); });
}

void HairStyleScene::showPortrait()
{
    if (portrait_.getFrame()) return; // asked twice before its pictures were in
    // Puts an unfinished stroke to rest first; the finger may still be down when the pictures come
    // in.
    endStroke();
    sounds().stopAllEffects();
    pointingHand_->stopAllActions();
    pointingHand_->setVisible(false);
    clearHint();
    // sight() skips a hidden tool bar, so the region it reports can now reach down to the shelf.
    toolBar_->setVisible(false);
    undo_.hideButton();
    portrait_.show(
        *this, background_, sceneSize_, shelf_,
        {[this] { shareButtonCallback(); }, [this] { portraitReplayCallback(); }, [this] { AlbumLayer::open(this); }});
}

void HairStyleScene::portraitReplayCallback()
{
    changeScene([] {
        return TransitionFade::create(kPortraitReplayFadeTime, CharacterSelectionScene::scene(), Color3B::white());
    });
}

void HairStyleScene::replayButtonCallback()
{
    sounds().stopAllEffects();
    sounds().playButtonClick();
    changeScene([] { return TransitionSlideInR::create(kSalonReplayTime, HairStyleScene::scene()); });
    sounds().playButtonClick();
}

// Touches

Point HairStyleScene::girlPoint(const Touch* touch) const { return characterImage_->convertTouchToNodeSpace(touch); }

Touch* HairStyleScene::servedTouch(const std::vector<Touch*>& touches) const
{
    // fingerId_ means something only while a finger is followed; after it lifts, the old id could
    // match a new touch.
    return finger_ == Finger::Up ? nullptr : touchOf(touches, fingerId_);
}

bool HairStyleScene::pickerCovers(const Touch* touch) const
{
    return pickerPopup_ && pickerPopup_->covers(touch->getLocation());
}

void HairStyleScene::touchesBegan(const std::vector<Touch*>& touches)
{
    // Only the first finger is served. Others that land before it lifts are ignored, and their
    // moves and ends are filtered out by id.
    if (finger_ != Finger::Up || touches.empty() || !touches.front()) return;
    fingerId_ = touches.front()->getId();
    serveBegan(touches.front());
}

void HairStyleScene::touchesMoved(const std::vector<Touch*>& touches)
{
    if (Touch* touch = servedTouch(touches)) serveMoved(touch);
}

void HairStyleScene::touchesEnded(const std::vector<Touch*>& touches)
{
    if (Touch* touch = servedTouch(touches)) serveEnded(touch);
}

// A cancelled touch has to end like a lifted one: if finger_ did not go back to Up, touchesBegan
// would turn away later touches.
void HairStyleScene::touchesCancelled(const std::vector<Touch*>& touches) { touchesEnded(touches); }

void HairStyleScene::onEnter()
{
    BaseScene::onEnter();
    // An interval of zero runs this at every frame. The lambda holds a bare pointer to the scene,
    // so onExit must unschedule it under the same key.
    schedule([this](float dt) { strokes_.advance(dt); }, 0, kHairMotionKey);
}

void HairStyleScene::onExit()
{
    // Goes before the reset of finger_, because endStroke acts only in the Stroking state; the
    // other way round, the sounds and the shaking would go on.
    endStroke();
    finger_ = Finger::Up;
    unschedule(kHairMotionKey);
    // What only the salon shows goes with it: the next visit builds both afresh.
    girl()->dropHairData();
    player_->getPlacedAddons().clear();
    BaseScene::onExit();
}

void HairStyleScene::serveBegan(Touch* touch)
{
    if (pickerCovers(touch)) {
        // The whole touch now belongs to the picker: its moves reach no tool even after they leave
        // the board, and its end neither moves the eyes nor closes an undo step.
        finger_ = Finger::OnPicker;
        return;
    }
    finger_ = Finger::Down;
    const Point p = girlPoint(touch);
    girl()->setEyesPosition(p);
    // Opened before grab, so that dragging an accessory can be undone just like a tool's stroke.
    undo_.strokeBegins();
    // Taking hold of an add-on also removes the tool's handler until a tool is chosen again. The
    // other holds keep it, but the tool does not work on this event.
    switch (accessories_.grab(p)) {
    case SalonAccessories::Hold::Addon: toolHandler_ = nullptr; return;
    case SalonAccessories::Hold::Accessory:
    case SalonAccessories::Hold::BesideAddons: return;
    case SalonAccessories::Hold::Nothing: break;
    }
    strokes_.ruffle(p);
    applyTool(touch);
}

void HairStyleScene::serveMoved(Touch* touch)
{
    // A stroke that another tool, the picker, the portrait or undo ended stays ended until the
    // finger lifts.
    if ((finger_ != Finger::Down && finger_ != Finger::Stroking) || !undo_.isStrokeOpen()) return;
    const Point p = girlPoint(touch);
    girl()->setEyesPosition(p);
    // Here BesideAddons lets the tool through, unlike at touch down, so a stroke begun beside the
    // add-ons starts working with its first move.
    switch (accessories_.drag(p)) {
    case SalonAccessories::Hold::Addon: toolHandler_ = nullptr; return;
    case SalonAccessories::Hold::Accessory: return;
    case SalonAccessories::Hold::BesideAddons:
    case SalonAccessories::Hold::Nothing: break;
    }
    applyTool(touch);
}

void HairStyleScene::serveEnded(Touch* touch)
{
    if (finger_ != Finger::OnPicker) {
        girl()->setEyesToCenter(girlPoint(touch));
        // A stroke whose step was closed earlier must not be finished twice; the eyes go back to
        // the centre either way.
        if (undo_.isStrokeOpen()) finishStroke();
    }
    finger_ = Finger::Up;
}

void HairStyleScene::finishStroke()
{
    if (!accessories_.letGoAddon()) {
        endStroke();
        accessories_.letGoAccessories();
    }
    // Comes last, so that what the end handler and the letting go change still belongs to this
    // step.
    undo_.stepEnds();
}

void HairStyleScene::applyTool(Touch* touch)
{
    if (!toolHandler_ || pickerCovers(touch)) return;
    // Tells endStroke that there is work to end. A touch that never gets this far stays Down, and
    // its end calls no end handler.
    finger_ = Finger::Stroking;
    (this->*toolHandler_)(touch);
    // Opening a picker clears the selection but not the handler, so a tool can work with no item
    // to show in hand.
    if (selectedItem_) toolInHand_.work(*selectedItem_, touch->getLocation(), currentColour_);
}

void HairStyleScene::endStroke()
{
    if (finger_ != Finger::Stroking) return;
    // Set before the handler runs, so a second call returns at once. That lets tool changes,
    // pickers, the portrait and the scene's exit call this without knowing whether a stroke is
    // under way. serveMoved then ignores the finger until it lifts.
    finger_ = Finger::StrokeEnded;
    if (toolEndHandler_) (this->*toolEndHandler_)();
    toolInHand_.putBack();
}

SalonAccessories::Sight HairStyleScene::sight() const
{
    // The part of the backdrop that can be seen, in world coordinates: the overlap of window and
    // backdrop, less what the shelf and the tool strip cover from below. A window from 0 to 640
    // and a backdrop from -50 to 600 give 0 to 600; a shelf up to 90 and a strip up to 130 put the
    // bottom at 130.
    const Rect screen(Point(), winSize());
    const Rect backdrop = background_->getWorldBoundingBox();
    const float left = std::max(screen.minX(), backdrop.minX());
    const float right = std::min(screen.maxX(), backdrop.maxX());
    const float top = std::min(screen.maxY(), backdrop.maxY());
    float bottom = std::max(screen.minY(), backdrop.minY());
    if (shelf_->isVisible()) bottom = std::max(bottom, shelf_->getWorldBoundingBox().maxY());
    if (toolBar_->isVisible() && toolBar_->getStrip())
        bottom = std::max(bottom, toolBar_->getStrip()->getWorldBoundingBox().maxY());
    return {left, right, bottom, top};
}

// The tools: the strokes do the strands' work, the salon the girl's face, the hint and the sounds.

void HairStyleScene::scissorsTouches(Touch* touch)
{
    clearHint();
    changeLipsExpression();
    if (sounds().isSoundOn()) sounds().playScissorSound();
    strokes_.cut(touch);
}

void HairStyleScene::trimmerTouches(Touch* touch)
{
    clearHint();
    changeLipsExpression();
    strokes_.trim(touch);
    sounds().playTrimmerSound();
}

void HairStyleScene::colorTouches(Touch* touch)
{
    clearHint();
    strokes_.colour(touch, currentColour_);
    sounds().playSpraySound();
}

void HairStyleScene::scissorsTouchesEnd()
{
    resetLipsExpression();
    sounds().stopAllSound();
}
void HairStyleScene::trimmerTouchesEnd()
{
    resetLipsExpression();
    sounds().stopAllSound();
}
void HairStyleScene::colorTouchesEnd() { sounds().stopAllSound(); }

void HairStyleScene::magicOilTouches(Touch* touch)
{
    clearHint();
    strokes_.oil(touch);
}

void HairStyleScene::restyle(TypeHair type, Touch* touch)
{
    clearHint();
    strokes_.restyle(type, touch);
}

void HairStyleScene::straightnerTouches(Touch* touch) { restyle(TypeHair::Straight, touch); }
void HairStyleScene::curlerTouches(Touch* touch) { restyle(TypeHair::FullCurl, touch); }

void HairStyleScene::combTouches(Touch* touch)
{
    clearHint();
    // Turns nothing at its first event, which only picks the strands up, so a tap leaves their
    // angle alone.
    strokes_.comb(touch);
}

void HairStyleScene::combTouchesEnd() { strokes_.letGoComb(); }

void HairStyleScene::dryerTouches(Touch* touch)
{
    clearHint();
    closeEyes();
    changeLipsExpression();
    // Sent at each event so that the strands follow the nozzle; the shaking itself begins only
    // with the first.
    strokes_.blow(touch);
    sounds().playDryerStart();
}

void HairStyleScene::dryerTouchesEnded()
{
    strokes_.stopBlowing();
    // Works because closeEyes took the loop off the eyes; this also ends the closed look that the
    // dryer held.
    resetEyesBlinking();
    resetLipsExpression();
    sounds().stopAllSound();
}
