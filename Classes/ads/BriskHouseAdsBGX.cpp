/*
 * Builds a colour layer that claims touches from its creation until it leaves the scene, when it
 * drops its dispatcher registration.
 */
#include "ads/BriskHouseAdsBGX.h"

#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"

using namespace engine;

BriskHouseAdsBGX* BriskHouseAdsBGX::create(const Color4B& color, const Size& size)
{
    return autoreleaseIfInitialised(new BriskHouseAdsBGX(), [&](BriskHouseAdsBGX& layer) {
        if (!layer.initWithColor(color, size.width, size.height)) return false;
        // The dim reaches the surface's edges, past the window it is sized to.
        layer.setCoversSurface(true);
        // Registered only after initialisation succeeds, so a layer that fails it never reaches
        // the dispatcher.
        Director::getInstance()->getTouchDispatcher().addTargetedDelegate(&layer, Menu::kHandlerPriority, true);
        return true;
    });
}

bool BriskHouseAdsBGX::touchBegan(Touch*) { return true; }

void BriskHouseAdsBGX::onExit()
{
    Director::getInstance()->getTouchDispatcher().removeDelegate(this);
    LayerColor::onExit();
}
