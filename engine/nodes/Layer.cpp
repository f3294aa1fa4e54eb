/*
 * Ties a node to the touch and keypad dispatchers while it runs, and in the derived layer fills a
 * rectangle with colour. The setters store a new setting but reach a dispatcher only while the
 * layer is running; otherwise onEnter registers with what was stored, and onExit undoes it. The
 * coloured layer keeps its own colour and opacity and draws them as one untextured quad.
 */
#include "engine/nodes/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/Renderer.h"

namespace engine {

// ---- Layer

Layer* Layer::create()
{
    return autoreleaseIfInitialised(new Layer(), [](Layer& l) { return l.init(); });
}

bool Layer::init()
{
    if (!Node::init()) return false;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled)
{
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterTouches();
    }
}

void Layer::setTouchMode(TouchMode mode)
{
    if (touchMode_ == mode) return;
    touchMode_ = mode;
    reregisterTouches();
}

void Layer::setTouchPriority(int priority)
{
    if (touchPriority_ == priority) return;
    touchPriority_ = priority;
    reregisterTouches();
}

void Layer::setSwallowsTouches(bool swallows)
{
    if (swallowsTouches_ == swallows) return;
    swallowsTouches_ = swallows;
    reregisterTouches();
}

// A change of how the layer is registered takes effect at once when it is registered.
void Layer::reregisterTouches()
{
    if (!touchEnabled_ || !isRunning()) return;
    // Registering again makes the layer the latest of its priority, so it is then served before
    // equal handlers that were registered earlier, its children included.
    unregisterTouches();
    registerWithTouchDispatcher();
}

void Layer::setKeypadEnabled(bool enabled)
{
    if (keypadEnabled_ == enabled) return;
    keypadEnabled_ = enabled;
    if (!isRunning()) return;
    KeypadDispatcher& keypad = Director::getInstance()->getKeypadDispatcher();
    if (enabled) {
        keypad.addDelegate(this);
    } else {
        keypad.removeDelegate(this);
    }
}

void Layer::registerWithTouchDispatcher()
{
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    // Swallowing is passed on only in one-by-one mode; setSwallowsTouches changes nothing for a
    // layer that takes all touches at once.
    if (touchMode_ == TouchMode::AllAtOnce) {
        touches.addStandardDelegate(this, touchPriority_);
    } else {
        touches.addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    }
}

void Layer::unregisterTouches()
{
    // Each kind is registered through its own base, so each is removed through it.
    TouchDispatcher& touches = Director::getInstance()->getTouchDispatcher();
    // Both kinds are removed whatever touchMode_ says: setTouchMode has already stored the new
    // mode by now, while the registration is still of the old kind.
    touches.removeDelegate(static_cast<TargetedTouchDelegate*>(this));
    touches.removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

// Registered before the children enter, so that among equal priorities the children, being
// registered later, are served first.
void Layer::onEnter()
{
    if (touchEnabled_) registerWithTouchDispatcher();
    Node::onEnter();
    // Added after Node::onEnter, so children that register for keys as they enter hear a key
    // before this layer.
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher().addDelegate(this);
}

void Layer::onExit()
{
    if (touchEnabled_) unregisterTouches();
    if (keypadEnabled_) Director::getInstance()->getKeypadDispatcher().removeDelegate(this);
    Node::onExit();
}

bool Layer::touchBegan(Touch*) { return false; }

// ---- LayerColor

LayerColor* LayerColor::create() { return create(Color4B(0, 0, 0, 0)); }

LayerColor* LayerColor::create(const Color4B& color)
{
    const Size win = Director::getInstance()->getWinSize();
    LayerColor* layer = create(color, win.width, win.height);
    // A layer created with its own size keeps to that size unless setCoversSurface is called.
    if (layer) layer->setCoversSurface(true);
    return layer;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height)
{
    return autoreleaseIfInitialised(new LayerColor(),
                                    [&](LayerColor& l) { return l.initWithColor(color, width, height); });
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    if (!Layer::init()) return false;
    color_ = color.rgb();
    // The colour's alpha becomes the layer's opacity, so a later setOpacity replaces it rather
    // than scaling it.
    opacity_ = color.a;
    // Must follow Layer::init, which sets the window size.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::setOpacity(std::uint8_t opacity) { opacity_ = opacity; }

void LayerColor::setColor(const Color3B& color) { color_ = color; }

void LayerColor::changeWidth(float width) { setContentSize(Size(width, getContentSize().height)); }

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld)
{
    if (opacity_ == 0) return;
    const Size size = getContentSize();
    const Point corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    const Rect box = nodeToWorld.applyToRect(Rect(Point(), size));
    const Rect cover = coversSurface_ ? Director::getInstance()->coverSurface(box) : box;
    Quad quad;
    for (int i = 0; i < 4; ++i) {
        // If coverSurface leaves the box unchanged, each corner is transformed on its own, so a
        // rotated layer keeps its shape. A changed box is drawn upright, with i picking the sides:
        // i = 1 gives maxX and minY, the bottom right, in the same order as corners.
        const Point p = cover == box ? nodeToWorld.apply(corners[i])
                                     : Point(i % 2 ? cover.maxX() : cover.minX(), i < 2 ? cover.minY() : cover.maxY());
        quad.corners[i].x = p.x;
        quad.corners[i].y = p.y;
        quad.corners[i].color = Color4B(color_, opacity_);
    }
    renderer.addQuads(nullptr, BlendMode::Normal, &quad, 1);
}

} // namespace engine
