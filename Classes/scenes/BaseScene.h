#pragma once

#include "engine/base/Geometry.h"
#include "engine/nodes/Layer.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {
class Menu;
class MenuItemImage;
class ProgressTimer;
class Scene;
class Sprite;
class Texture;
} // namespace engine

// The layer every game scene derives from. It offers the pieces the scenes pick from their own
// set-up: the full-screen background, the HUD with its drop-down, the navigation buttons, the
// device back key, the camera flash and the share call, the play-daily-to-unlock popup, the
// sparkles and the mini progress bar. Children belong to the scene graph; the fields only
// point at them.
class BaseScene : public engine::Layer {
public:
    bool init() override;

    // Where the scenes lay out their content: the window, then the background picture.
    const engine::Size& getSceneSize() const { return sceneSize_; }
    engine::Sprite* getBackground() const { return background_; }
    engine::MenuItemImage* getHudToggle() const { return hudToggle_; }

    void setBackground(const char* name);
    void addHUD();
    void setNavButtons();
    void addMiniProgressBar();

    // The scenes that have these buttons override them; reaching a base version is a fault.
    virtual void replayButtonCallback();
    virtual void nextBtnPressed();
    virtual void prevBtnPressed();

    void homeButtonCallback();
    // Opens or closes the HUD's drop-down (it does not pause anything).
    void pauseButtonCallback();
    void soundButtonCallback();
    void cameraButtonCallback();
    void onPhotoTaken();
    void shareButtonCallback();

    virtual void addPlayDailyBonusPopUp();
    virtual void showDailyBonusPopUp();
    virtual void hidePlayDailyBonusPopUp();
    bool isDailyBonusPopUpShowing() const { return popUpShowing_; }

    // Sparkles at the node's centre for a second, or at a point of the background.
    void addShimmerParticle(engine::Node* node);
    void addShimmerParticle(const engine::Point& point);

    // Its own pictures and those it shows later, which its scene asks for when it is built.
    void addPictures(std::vector<engine::RefPtr<engine::Texture>>& pictures) const override;

    // The back button when there is one, otherwise the game closes.
    void keyBackClicked() override;
    void keyMenuClicked() override;

protected:
    BaseScene() = default;

    // An engine scene holding the layer of a concrete scene class; without the layer (and with
    // a log line) when that could not be made.
    static engine::Scene* sceneWith(engine::Layer* layer, const char* sceneName);
    // Builds and requests the next scene unless a change is already on its way this frame:
    // the first request wins, and a scene that would never be shown is never built, so it
    // reports no screen view.
    static void changeScene(const std::function<engine::Scene*()>& build);
    // The touch of the finger `id` among the touches of one event, if it is one of them: a grab
    // or a stroke follows the finger that made it.
    static engine::Touch* touchOf(const std::vector<engine::Touch*>& touches, int id);
    // Pictures the scene shows later than its start (what a step adds, a particle's picture),
    // asked for with the scene's own so that none is decoded in a frame.
    void showsLater(std::initializer_list<const char*> pictures);
    // Calls `then` once the pictures are in: for what shows pictures the scene did not ask for
    // at its start. At once when they are in already.
    static void whenPicturesIn(std::initializer_list<const char*> pictures, std::function<void()> then);

    engine::Sprite* background_ = nullptr;
    engine::MenuItemImage* nextButton_ = nullptr;
    engine::MenuItemImage* backButton_ = nullptr;
    engine::MenuItemImage* homeButton_ = nullptr;
    engine::MenuItemImage* hudToggle_ = nullptr;
    engine::MenuItemImage* soundButton_ = nullptr;
    engine::MenuItemImage* cameraButton_ = nullptr;
    engine::MenuItemImage* replayButton_ = nullptr;
    engine::Menu* hudMenu_ = nullptr;
    engine::Menu* navigationMenu_ = nullptr;
    bool hudOpen_ = false;
    engine::ProgressTimer* progressFill_ = nullptr;
    engine::Sprite* progressBase_ = nullptr;
    engine::Size sceneSize_;
    engine::Sprite* dailyBonusPopUp_ = nullptr;
    bool popUpShowing_ = false;
    bool glassesDragged_ = false;
    bool capDragged_ = false;
    bool flowerDragged_ = false;

private:
    std::vector<engine::RefPtr<engine::Texture>> picturesShownLater_;
};
