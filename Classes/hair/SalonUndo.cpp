#include "hair/SalonUndo.h"

#include "hair/SalonAccessories.h"
#include "hair/StrandTable.h"

#include "core/SoundManager.h"
#include "scenes/ScreenPins.h"

#include "engine/director/Director.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/MenuItem.h"
#include "engine/nodes/Sprite.h"
#include "engine/services/Log.h"

using namespace engine;

namespace {

constexpr const char* kButtonPicture = "4_HairStyle/buttonUndo.png";
// Across from the HUD toggle, at its height: the left edge holds nothing else.
constexpr float kButtonInset = 0.7f;
// A share of the window's height, while kButtonInset is a share of the button's own width: a
// window 1000 high puts the button at 770.
constexpr float kButtonHeight = 0.77f;
constexpr int kButtonZ = 1;
// How the button looks while there is nothing to take back.
constexpr Color3B kOffTint{165, 165, 165};

} // namespace

void SalonUndo::addButton(Node& salonLayer)
{
    button_ = MenuItemSprite::create(Sprite::create(kButtonPicture), Sprite::create(kButtonPicture),
                                     [this](Ref*) { undoLastStep(); });
    if (!button_) {
        log("SalonUndo: no undo button");
        return;
    }
    const Size window = Director::getInstance()->getWinSize();
    button_->setPosition(kButtonInset * button_->getContentSize().width, window.height * kButtonHeight);
    ScreenPins::toTopCorner(button_, true);
    Menu* menu = Menu::create(button_);
    menu->setPosition(0, 0);
    salonLayer.addChild(menu, kButtonZ);
    showState();
}

void SalonUndo::hideButton()
{
    if (button_) button_->setVisible(false);
}

void SalonUndo::strokeBegins()
{
    history_.open(capture());
    showState();
}

void SalonUndo::pickBegins()
{
    // The stroke ends before the snapshot is taken, so its last changes count as its own and not
    // as the pick's.
    if (history_.isOpen()) salon_.finishStroke();
    history_.open(capture());
}

void SalonUndo::stepEnds()
{
    history_.close(capture());
    showState();
}

void SalonUndo::undoLastStep()
{
    if (history_.isOpen()) salon_.finishStroke();
    // Taken once the stroke has ended: undo() replaces only what the step recorded, so the rest of
    // this snapshot must match the salon as it stands, or apply() would change that too.
    SalonLook look = capture();
    if (!history_.undo(look)) return;
    SoundManager::sharedSoundManager()->playButtonClick();
    apply(look);
    showState();
}

void SalonUndo::showState()
{
    if (!button_) return;
    // A tool's stroke in progress is a step the button can end and take back.
    const bool on = history_.canUndo() || (history_.isOpen() && salon_.isToolPicked());
    button_->setEnabled(on);
    button_->setColor(on ? Color3B::white() : kOffTint);
}

SalonLook SalonUndo::capture() const
{
    SalonLook look;
    const StrandTable& strands = salon_.strandsToUndo();
    look.strands.reserve(strands.size());
    for (const Hair* strand : strands) {
        const LayerColor* layer = strand->getStrandLayer();
        StrandLook s;
        s.size = strand->getHairSize();
        // The angle the layer was turned by, not the strand's normalised one, so a restored
        // strand is turned exactly as before.
        s.rotation = layer->getRotation();
        s.skewX = layer->getSkewX();
        s.skewY = layer->getSkewY();
        s.type = strand->getHairType();
        s.tint = strand->getStrandSprite()->getColor();
        s.overlaid = !strand->getStrandSprite()->getChildren().empty();
        look.strands.push_back(s);
    }
    const SalonAccessories& accessories = salon_.accessoriesToUndo();
    for (std::size_t kind = 0; kind < SalonLook::kAccessoryKinds; ++kind)
        look.accessories[kind] = accessories.lookOf(static_cast<SalonAccessories::Kind>(kind));
    look.addon = accessories.addonLook();
    return look;
}

void SalonUndo::apply(const SalonLook& look)
{
    const SalonLook now = capture();
    StrandTable& strands = salon_.strandsToUndo();
    const std::size_t count = std::min(look.strands.size(), strands.size());
    for (std::size_t i = 0; i < count; ++i) {
        const StrandLook& s = look.strands[i];
        if (s == now.strands[i]) continue;
        Hair* strand = strands[i];
        strand->setHairSize(s.size);
        strand->setRotation(s.rotation);
        strand->getStrandLayer()->setSkewX(s.skewX);
        strand->getStrandLayer()->setSkewY(s.skewY);
        strand->setHairType(s.type);
        // A strand that was never restyled wears no overlay; a change of look lays one on.
        if (!s.overlaid) strand->getStrandSprite()->removeAllChildren();
        strand->setTint(s.tint);
    }
    // The skews went onto the strand layers directly.
    strands.invalidate();
    SalonAccessories& accessories = salon_.accessoriesToUndo();
    for (std::size_t kind = 0; kind < SalonLook::kAccessoryKinds; ++kind)
        if (look.accessories[kind] != now.accessories[kind])
            accessories.restore(static_cast<SalonAccessories::Kind>(kind), look.accessories[kind]);
    if (look.addon != now.addon) accessories.restoreAddon(look.addon);
}
