#pragma once

#include "core/Hair.h"
#include "hair/HairStrokes.h"
#include "hair/SalonAccessories.h"
#include "hair/SalonPortrait.h"
#include "hair/SalonUndo.h"
#include "hair/ToolInHand.h"
#include "scenes/BaseScene.h"

#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

#include <unordered_map>
#include <vector>

namespace engine {
class MenuItem;
class ParticleSystem;
class Touch;
} // namespace engine
class BaseItem;
class Girl;
class HairColor;
class Player;
class PopupLayer;
class ScrollLayer;

// The salon. The chosen girl sits in front of a shelf with her hair rebuilt from the 628
// strands of the layout; the tool bar below offers the seven tools, the hair colours, the
// add-ons and the four accessory pickers. Every touch goes to an accessory or add-on drag or to
// the tool picked last, which works on all the strands at once. Next on the tool bar's last
// page turns the salon in place into the framed portrait. The scene wires the tool bar, the
// touches and the girl's face to its parts: the strokes on the strands, the accessories and
// add-on, the portrait and undo.
class HairStyleScene : public BaseScene, private UndoableSalon {
public:
    // What a touch does with the tool picked last, and what lifting the finger does.
    using ToolHandler = void (HairStyleScene::*)(engine::Touch*);
    using ToolEndHandler = void (HairStyleScene::*)();
    using Accessory = SalonAccessories::Kind;

    static engine::Scene* scene();
    static HairStyleScene* create();
    bool init() override;

    // The tool bar's buttons and its next button on the last page.
    void toolCallback(engine::Ref* item);
    void nextBtnPressed() override;
    void replayButtonCallback() override;

    // The grid picker hands back the item the player tapped.
    void buttonGlassesCallBacks(engine::Ref* item);
    void buttonCapCallBacks(engine::Ref* item);
    void buttonFlowerCallBacks(engine::Ref* item);
    void buttonPinCallBacks(engine::Ref* item);
    void onButtonGlassesCallBacks();
    void onButtonCapCallBacks();
    void onButtonFlowerCallBacks();
    void onButtonPinCallBacks();

    void startDryerMode();
    void startCombMode();
    void startScissorMode();
    void startTrimmerMode();
    void startOilMode();
    void startStraightnerMode();
    void startCurlerMode();
    void startColorMode();
    void showIndicatingArrow();
    // The girl keeps her eyes shut while the dryer blows; the blinking starts again after it,
    // as one loop however often it is asked for.
    void closeEyes();
    void resetEyesBlinking();
    // Her mouth while the dryer, the scissors or the trimmer run, and her smile after.
    void changeLipsExpression();
    void resetLipsExpression();

    // Single touch: the first finger down is served until it lifts, and other fingers on the
    // salon are ignored meanwhile. A finger taken away by the system ends the stroke like a
    // lifted one, so a running tool sound stops.
    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // The hair moves while the salon is on the screen; leaving it ends a stroke still running.
    void onEnter() override;
    void onExit() override;

    // The tools, installed by the modes above.
    void dryerTouches(engine::Touch* touch);
    void dryerTouchesEnded();
    void combTouches(engine::Touch* touch);
    void combTouchesEnd();
    void scissorsTouches(engine::Touch* touch);
    void scissorsTouchesEnd();
    void trimmerTouches(engine::Touch* touch);
    void trimmerTouchesEnd();
    void magicOilTouches(engine::Touch* touch);
    void straightnerTouches(engine::Touch* touch);
    void curlerTouches(engine::Touch* touch);
    void colorTouches(engine::Touch* touch);
    void colorTouchesEnd();

    // What the tests, the benchmarks and the scripted runs look at.
    const engine::RefVector<Hair>& getStrands() const { return strokes_.getStrands(); }
    const engine::RefVector<Hair>& getCombedStrands() const { return strokes_.getCombedStrands(); }
    engine::Sprite* getCharacterImage() const { return characterImage_; }
    engine::Sprite* getEyeBlink() const { return eyeBlink_; }
    engine::Sprite* getShelf() const { return shelf_; }
    engine::Sprite* getPointingHand() const { return pointingHand_; }
    ScrollLayer* getToolBar() const { return toolBar_; }
    engine::MenuItem* getSelectedItem() const { return selectedItem_; }
    ToolHandler getToolHandler() const { return toolHandler_; }
    ToolEndHandler getToolEndHandler() const { return toolEndHandler_; }
    engine::Sprite* getAddonSprite() const { return accessories_.getAddonSprite(); }
    BaseItem* getAccessoryItem(Accessory kind) const { return accessories_.itemOf(kind); }
    engine::Sprite* getAccessorySprite(Accessory kind) const { return accessories_.spriteOf(kind); }
    bool isAccessoryDragged(Accessory kind) const { return accessories_.isDragged(kind); }
    bool isAddonDragged() const { return accessories_.isAddonDragged(); }
    PopupLayer* getPickerPopup() const { return pickerPopup_.get(); }
    engine::ParticleSystem* getSnow() const { return portrait_.getSnow(); }
    engine::Sprite* getFrame() const { return portrait_.getFrame(); }
    engine::MenuItem* getShareButton() const { return portrait_.getShareButton(); }
    engine::MenuItem* getPortraitReplayButton() const { return portrait_.getReplayButton(); }
    engine::MenuItem* getAlbumButton() const { return portrait_.getAlbumButton(); }
    const engine::Color3B& getCurrentColour() const { return currentColour_; }
    bool isHintActive() const { return hintActive_; }
    bool isDryerShaking() const { return strokes_.isDryerShaking(); }
    const SalonUndo& getUndo() const { return undo_; }
    const HairMotion& getMotion() const { return strokes_.getMotion(); }
    bool isStrokeRunning() const { return finger_ == Finger::Stroking; }
    const ToolInHand& getToolInHand() const { return toolInHand_; }

private:
    void showPortrait();

    // How each kind of accessory is picked and reported.
    struct AccessoryRules {
        const char* buttonLabel;
        // Sent when a locked item of type "7" or "8" is tapped.
        const char* lockedLabel7;
        const char* lockedLabel8;
        void (HairStyleScene::*picked)(engine::Ref*);
    };
    // What the finger on the salon is doing.
    enum class Finger {
        Up,
        // Went down on the open picker, which keeps it until it lifts.
        OnPicker,
        // Free for the tool, or dragging an accessory or add-on (the dragged flags say which).
        Down,
        // The tool has acted since the finger went down and its end is still owed.
        Stroking,
        // Its stroke was ended by something else (a tool pick, the picker, the portrait): it
        // does nothing more until it lifts.
        StrokeEnded,
    };

    HairStyleScene() = default;
    static const AccessoryRules& rules(Accessory kind);

    void setContent();
    void addCharacter();
    void addScrollLayer();
    Girl* girl() const;
    // Shows which tool-bar item is selected: raised above its own place, and back there when
    // another is picked, so items never drift however often they are picked.
    void selectItem(engine::MenuItem* item);
    void clearSelectedItem();
    void moveItem(engine::MenuItem* item, bool raised);
    // The catalogue colour of a colour button: the same index in both lists.
    HairColor* colourFor(const engine::MenuItem* item) const;
    void pickAddon(engine::MenuItem* item);
    void pickColour(engine::MenuItem* item);
    void installTool(ToolHandler handler, ToolEndHandler endHandler);
    void clearHint() { hintActive_ = false; }
    void openPicker(Accessory kind);
    void accessoryPicked(Accessory kind, engine::Ref* item);
    // Starts the portrait's replay: back to the character selection.
    void portraitReplayCallback();
    // The touch in the girl's picture.
    engine::Point girlPoint(const engine::Touch* touch) const;
    // The finger being served among the touches of an event, if it is one of them.
    engine::Touch* servedTouch(const std::vector<engine::Touch*>& touches) const;
    bool pickerCovers(const engine::Touch* touch) const;
    void serveBegan(engine::Touch* touch);
    void serveMoved(engine::Touch* touch);
    void serveEnded(engine::Touch* touch);
    // What lifting the finger ends: a drag or the tool's stroke.
    void finishStroke() override;
    // A tool event of the finger: the first one begins the stroke.
    void applyTool(engine::Touch* touch);
    // The one way a stroke ends, whatever ends it: the tool's own end runs once, as a lift
    // would run it, and a finger still down does nothing more until it lifts.
    void endStroke();
    // Where a dragged accessory or add-on let go must rest to be seen: on the screen and the
    // salon's picture, above the shelf and the tool bar while they are shown.
    SalonAccessories::Sight sight() const;
    void restyle(TypeHair type, engine::Touch* touch);
    StrandTable& strandsToUndo() override { return strokes_.table(); }
    SalonAccessories& accessoriesToUndo() override { return accessories_; }
    bool isToolPicked() const override { return toolHandler_ != nullptr; }

    // The base scene holds the other three dragged flags.
    bool pinDragged_ = false;
    engine::Sprite* pointingHand_ = nullptr;
    ScrollLayer* toolBar_ = nullptr;
    engine::MenuItem* selectedItem_ = nullptr;
    ToolHandler toolHandler_ = nullptr;
    ToolEndHandler toolEndHandler_ = nullptr;
    Player* player_ = nullptr;
    engine::Sprite* shelf_ = nullptr;
    engine::Sprite* characterImage_ = nullptr;
    engine::Sprite* eyeBlink_ = nullptr;
    SalonAccessories accessories_{{&glassesDragged_, &capDragged_, &flowerDragged_, &pinDragged_}};
    SalonPortrait portrait_;
    engine::RefPtr<PopupLayer> pickerPopup_;
    HairStrokes strokes_;
    engine::Color3B currentColour_ = engine::Color3B::black();
    bool hintActive_ = false;
    // Where each tool-bar item rests when not selected, learned the first time it is picked.
    std::unordered_map<const engine::Node*, engine::Point> itemHomes_;
    SalonUndo undo_{*this};
    Finger finger_ = Finger::Up;
    int fingerId_ = 0;
    ToolInHand toolInHand_;
};
