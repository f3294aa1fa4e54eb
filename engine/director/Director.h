#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class KeypadDispatcher;
class Node;
class Renderer;
class Scene;
class Scheduler;
class Texture;
class TouchDispatcher;

// Runs the scenes and the frame. One step(dt) is the whole frame: scheduled calls, actions,
// a pending scene change, drawing of the running scene and then the notification node, and
// the drain of the autorelease pool.
class Director {
public:
    static Director* getInstance();

    void runWithScene(Scene* scene);
    // Takes effect at the start of the next frame; a transition is a scene too. The first
    // request of a frame wins: a later one in the same frame is dropped with a log line.
    void replaceScene(Scene* scene);
    // A change requested this frame is waiting for the next one.
    bool isSceneChangePending() const;
    Scene* getRunningScene() const;

    // Window size in points; the drawing surface is the window, one pixel a point.
    void setWinSize(const Size& size);
    // The window is the design canvas kept whole on the surface: the largest rectangle of the
    // design's proportions, centred, one pixel a point. The rest of the surface shows what is
    // drawn beyond the window's edges.
    void fitWindowInSurface(const Size& surfacePixels, const Size& design);
    // A resized surface: the window keeps its points and is fitted again, scaled to its new
    // rectangle, so the running game needs no new layout.
    void setSurfaceSize(const Size& surfacePixels);
    Size getWinSize() const { return winSize_; }
    Size getVisibleSize() const { return winSize_; }
    Size getSurfaceSize() const { return surfaceSize_; }
    // What the surface shows, in world points: the window and the margins around it.
    Rect getSurfaceRect() const;
    // The parts of the surface's edges that the status bar and the display's cut-out cover, in
    // pixels (left, bottom, right, top); the host passes them, none by default.
    void setSafeInsets(float left, float bottom, float right, float top);
    // The surface inside those insets, in world points.
    Rect getSafeRect() const;
    // A world box grown about the surface's centre, proportions kept, until it covers the whole
    // surface; the box itself when it covers it already. It keeps the box's offset from the
    // window's centre, so a scene sliding in brings its cover along.
    Rect coverSurface(const Rect& worldBox) const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScale_; }
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }

    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // Ends the game: the running scene exits and the end handler (the host's) runs. Later
    // steps only drain the pool; reset() starts afresh.
    void end();
    bool isEnded() const { return ended_; }
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

    // Visited after the running scene in every frame; kept across scene changes.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const;

    void step(float dt);
    // Draws the running scene and the notification node as they stand, without stepping:
    // step() does this with the director's renderer every frame.
    void drawScene(Renderer& renderer);
    unsigned getTotalFrames() const { return totalFrames_; }

    // Every picture of `node`'s subtree, shown now or not, on the surface or beyond it: what a
    // scene asks for when it is built.
    static std::vector<RefPtr<Texture>> picturesOf(Node& node);
    // Asks the renderer for the pictures and calls `ready` once all are in, so that what shows
    // them never stalls a frame decoding; at once when they are in already.
    void whenPicturesReady(std::vector<RefPtr<Texture>> pictures, std::function<void()> ready);
    // Lets the renderer drop its copies of pictures not shown for now; whatever shows them again
    // asks for them first (whenPicturesReady).
    void releasePictures(const std::vector<RefPtr<Texture>>& pictures);
    // Some pictures asked for are not in yet: what shows them is still to come.
    bool isWaitingForPictures() const;

    // Once this frame's pool has drained, the textures and sheets nothing but the cache holds
    // are dropped (a scene change does it anyway): for a layer that leaves with its pictures.
    void dropUnusedPicturesAfterFrame() { dropUnusedPictures_ = true; }

    void setRenderer(Renderer* renderer);
    Renderer& getRenderer();
    Scheduler& getScheduler();
    ActionManager& getActionManager();
    TouchDispatcher& getTouchDispatcher();
    KeypadDispatcher& getKeypadDispatcher();

    // Surface coordinates in pixels (y down) to world points (y up) and back.
    Point convertToGL(const Point& windowPoint) const;
    Point convertToUI(const Point& worldPoint) const;

    // Drops every scene, action, scheduled call, handler, queued piece of work, the surface and
    // every pooled object: a fresh start, for tests and for a host shutting down.
    void reset();

private:
    Director();
    ~Director();
    void setNextScene();
    void callPicturesReady();

    struct Parts;
    std::unique_ptr<Parts> parts_;
    Size winSize_{768, 1024};
    Size surfaceSize_{768, 1024};
    // Where the window's lower-left corner lies on the surface, and pixels per point.
    Point viewOrigin_;
    float viewScale_ = 1;
    // Left, bottom, right, top, in pixels.
    float insets_[4] = {0, 0, 0, 0};
    float contentScale_ = 1;
    double animationInterval_ = 1.0 / 60;
    Color4B clearColor_{0, 0, 0, 255};
    bool paused_ = false;
    bool ended_ = false;
    // The first scene shows once its pictures are in; until then frames show the clear colour.
    bool firstPicturesIn_ = true;
    bool dropUnusedPictures_ = false;
    unsigned totalFrames_ = 0;
    std::function<void()> endHandler_;
};

} // namespace engine
