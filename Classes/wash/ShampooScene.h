#pragma once

#include "scenes/BaseScene.h"

#include "engine/base/RefVector.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class Girl;

namespace engine {
class LayerColor;
class Node;
class Sprite;
} // namespace engine

// The washing scene: an opening shower, then shampoo poured and rubbed in, a rinse, conditioner
// poured and rubbed in, a second rinse and the towel, after which only the pulsing next button
// is left. The player drives each step by touch; a pulsing green pointer shows what to touch
// next. Every element but the HUD hangs on the background and is placed in its coordinates.
// Nothing of the wash outlives the scene.
class ShampooScene : public BaseScene {
public:
    // What the wash is doing, and so what the touches may do.
    enum Phase : std::int32_t {
        kFinished = -1,
        kOpeningShower = 0,
        kShampoo = 1,
        kConditioner = 2,
        kRinsing = 3,
        kTowel = 4,
    };
    // Every rubbing step ends at the first counted move once its list holds this many foams.
    static constexpr std::size_t kFullCount = 250;

    static engine::Scene* scene();
    static ShampooScene* create();
    bool init() override;

    void nextBtnPressed() override;
    void prevBtnPressed() override;
    void replayButtonCallback() override;

    void touchesBegan(const std::vector<engine::Touch*>& touches) override;
    void touchesMoved(const std::vector<engine::Touch*>& touches) override;
    void touchesEnded(const std::vector<engine::Touch*>& touches) override;
    // A finger taken away by the system is a finger lifted: the towel goes home all the same.
    void touchesCancelled(const std::vector<engine::Touch*>& touches) override;
    // The drops: they are asked for as the towel's step nears.
    bool asksForPicturesOf(const engine::Node& part) const override;

    void setContents();
    void addCharacter();
    void startupCallBack();
    void bringShower();
    void showerButtonCallback();
    void showerEnded();
    void startTowelMode();
    void startShampooMode();
    void shampooCallback();
    void moveShampooBottle();
    void startShampooParticle();
    void addShampooLayer();
    void startConditionerMode();
    void conditionerCallback();
    void moveConditionerBottle();
    void startConditionerParticle();
    void addConditionerLayer();

    // What sets the shampoo and the conditioner apart (the source holds the two rows).
    struct Product;
    void addProgressBar();
    void removeProgressBar();
    void setPointerPosition(engine::Node* target);
    void hidePointer();
    // Touches on and off: while off, a finger's lift still ends its grabs and rub loops.
    void enableTouch();
    void disableTouch();
    bool areTouchesOn() const { return touchesOn_; }
    // The sprite's unscaled picture around its position: scale, rotation and anchor left out.
    static engine::Rect getRectForSprite(const engine::Sprite* sprite);

    // What the tests and the scripted runs look at.
    std::int32_t getPhase() const { return phase_; }
    std::size_t getFoamCount() const { return foams_.size(); }
    const engine::RefVector<engine::Sprite>& getFoams() const { return foams_; }
    engine::Sprite* getShower() const { return shower_; }
    engine::Sprite* getTowel() const { return towel_; }
    engine::Node* getCharacterImage() const { return characterImage_; }
    engine::Sprite* getWaterDrops() const { return waterDrops_; }
    // Her hair wet, over the dry one: shown from the first shower until the towel has dried it.
    engine::Sprite* getWetHair() const { return wetHair_; }
    engine::Sprite* getShampooBottle() const { return shampooBottle_; }
    engine::Sprite* getShampooBlob() const { return shampooBlob_; }
    engine::Sprite* getConditionerBlob() const { return conditionerBlob_; }
    engine::Sprite* getConditionerBottle() const { return conditionerBottle_; }
    engine::LayerColor* getRubZone() const { return rubZone_; }
    engine::Sprite* getBarBase() const { return barBase_; }
    engine::Sprite* getBarFill() const { return barFill_; }
    engine::Sprite* getPointer() const { return pointer_; }
    engine::MenuItemImage* getNextButton() const { return nextButton_; }
    engine::MenuItemImage* getBackButton() const { return backButton_; }
    engine::Menu* getHudMenu() const { return hudMenu_; }
    bool isTowelHeld() const { return towelFinger_.has_value(); }

private:
    ShampooScene() = default;

    // The touch's place on the background.
    engine::Point backgroundPoint(const engine::Touch* touch) const;
    engine::Point ofBackground(float x, float y) const;
    void addFoam(const engine::Point& at, std::uint8_t opacity);
    // A dab of lather where the finger rubs, turned and sized by its place in the lather.
    void addRubbedFoam(const engine::Point& at, std::uint8_t opacity);
    // While she is washed her eyes follow the finger.
    void lookAt(const engine::Touch* touch) const;
    void addBubbleBurst();
    void updateProgressBar();
    void countTowelStep();
    void sendTowelHome();
    // Ends the step of the blob: the bar goes, the shower comes, and the blob and its picture are
    // let go.
    void finishRub(engine::Sprite*& blob, bool& done, std::optional<int>& grab);
    // Fades the lather away over the rinse and forgets it at once.
    void rinseFoams();
    // The drops' opacity: faded in to the share given, less what the towel has dried.
    void showDrops(float fadedIn);
    // The shower and the drops show only in their steps: between them the renderer lets go of
    // their pictures, each is asked for again a step ahead, and its step waits until it is in.
    static void askForPicture(const engine::Sprite* piece);
    void whenPictureIn(const engine::Sprite* piece, void (ShampooScene::*then)());
    static void letGoOfPicture(const engine::Sprite* piece);
    void pickUp(engine::Sprite* bottle, void (ShampooScene::*move)());
    void pour(engine::Sprite* bottle, const Product& product, void (ShampooScene::*stream)(),
              void (ShampooScene::*layer)());
    void startStream(engine::Sprite* bottle, engine::Sprite* blob, const Product& product);
    void addRubLayer(const Product& product);
    void liftFinger(int finger);
    void startLoop(int finger, const std::function<void()>& play);
    void stopLoops();
    bool startedLoop(int finger) const;

    engine::Sprite* shower_ = nullptr;
    engine::Sprite* towel_ = nullptr;
    engine::Node* characterImage_ = nullptr;
    engine::Sprite* waterDrops_ = nullptr;
    engine::Sprite* wetHair_ = nullptr;
    Girl* girl_ = nullptr;
    std::int32_t phase_ = kOpeningShower;
    engine::RefVector<engine::Sprite> foams_;
    bool shampooBottleTaken_ = false;
    bool shampooDone_ = false;
    bool towelBarShown_ = false;
    bool shampooRinsed_ = false;
    bool conditionerBottleTaken_ = false;
    bool conditionerDone_ = false;
    bool conditionerRinsed_ = false;
    bool towelDone_ = false;
    engine::Sprite* shampooBottle_ = nullptr;
    engine::Sprite* shampooBlob_ = nullptr;
    engine::Sprite* conditionerBlob_ = nullptr;
    engine::Sprite* conditionerBottle_ = nullptr;
    engine::LayerColor* rubZone_ = nullptr;
    engine::Sprite* barBase_ = nullptr;
    engine::Sprite* barFill_ = nullptr;
    engine::Sprite* pointer_ = nullptr;
    bool touchesOn_ = false;
    // The finger holding each blob and the towel, while one does, and the fingers whose touch
    // started the rub loops playing.
    std::optional<int> shampooFinger_;
    std::optional<int> conditionerFinger_;
    std::optional<int> towelFinger_;
    std::vector<int> loopFingers_;
};
