#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/nodes/Node.h"

namespace engine {

enum class TouchMode { AllAtOnce, OneByOne };

// A window-sized node that can take touches and the back and menu keys. It registers its
// handlers when it enters the running scene and unregisters them when it leaves.
class Layer : public Node, public TargetedTouchDelegate, public StandardTouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    void setTouchPriority(int priority);
    // One-by-one layers swallow the touches they claim unless told otherwise.
    void setSwallowsTouches(bool swallows);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // Overridable registration; the default registers by mode, priority and swallowing.
    virtual void registerWithTouchDispatcher();

    void onEnter() override;
    void onExit() override;

    // Targeted (one by one) handlers; the default claims nothing.
    bool touchBegan(Touch* touch) override;

protected:
    Layer() = default;

private:
    void unregisterTouches();
    void reregisterTouches();

    bool touchEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
    bool keypadEnabled_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool initWithColor(const Color4B& color, float width, float height);

    void setOpacity(std::uint8_t opacity) override;
    std::uint8_t getOpacity() const override { return opacity_; }
    void setColor(const Color3B& color) override;
    Color3B getColor() const override { return color_; }
    void changeWidth(float width);
    // The colour reaches past the layer to every edge of the surface; made so by create(colour).
    void setCoversSurface(bool covers) { coversSurface_ = covers; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    LayerColor() = default;

private:
    std::uint8_t opacity_ = 255;
    Color3B color_;
    bool coversSurface_ = false;
};

} // namespace engine
