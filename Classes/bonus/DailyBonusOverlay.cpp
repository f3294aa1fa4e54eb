#include "bonus/DailyBonusOverlay.h"

#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/nodes/Menu.h"

using namespace engine;

bool DailyBonusOverlay::init()
{
    windowSize_ = Director::getInstance()->getWinSize();
    if (!initWithColor(Color4B(0, 0, 0, 0), windowSize_.width, windowSize_.height)) return false;
    // Clear, but as wide as every full-screen layer: the surface to its edges.
    setCoversSurface(true);
    // On, but claiming nothing: the scene beneath still gets every touch.
    setTouchEnabled(true);
    return true;
}

void DailyBonusOverlay::addCloseButton(Node* panel, const char* picture, Point fraction)
{
    MenuItemImage* button = MenuItemImage::create(picture, picture, this, &DailyBonusOverlay::destroySelf);
    const Size size = panel->getContentSize();
    button->setPosition(size.width * fraction.x, size.height * fraction.y);
    Menu* menu = Menu::create(button);
    menu->setPosition(0, 0);
    panel->addChild(menu);
}

void DailyBonusOverlay::destroySelf(Ref*)
{
    // A second press, or the opener's entrance still running, starts the shrink afresh rather
    // than running beside it: the opener is called back once.
    stopAllActions();
    runAction(Sequence::create(EaseBounceInOut::create(ScaleTo::create(0.25f, 0)),
                               CallFunc::create(this, &DailyBonusOverlay::removeAfterClose)));
}

void DailyBonusOverlay::removeAfterClose()
{
    if (closeCallback_) closeCallback_(nullptr);
    removeFromParent(true);
}
